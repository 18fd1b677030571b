#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/per_engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace vx {

namespace {
// The groups of the running engine, in the order they were enabled.
PerEngine<std::vector<UIFocusGroup*>> g_enabled;
std::vector<UIFocusGroup*>& Enabled() { return g_enabled.get(); }
Vec2 CenterOf(const UIButton& b) { return UIRect::AreaOf(b.gameObject()).Center(); }
}  // namespace

void UIFocusGroup::OnEnable() {
  auto& g = Enabled();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
  g.push_back(this);
}

void UIFocusGroup::OnDisable() {
  Blur();
  auto& g = Enabled();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void UIFocusGroup::OnDestroy() {
  auto& g = Enabled();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

std::vector<UIButton*> UIFocusGroup::Candidates() const {
  std::vector<UIButton*> out;
  for (UIButton* b : gameObject().GetComponentsInChildren<UIButton>())
    if (b->IsInteractable()) out.push_back(b);
  return out;
}

UIButton* UIFocusGroup::focused() const {
  UIButton* b = focused_.Get();
  return b && b->IsInteractable() && b->transform().IsChildOf(&transform()) ? b : nullptr;
}

UIFocusGroup* UIFocusGroup::Current() {
  auto& g = Enabled();
  for (auto it = g.rbegin(); it != g.rend(); ++it) {
    UIFocusGroup* group = *it;
    if (!group->isActiveAndEnabled()) continue;
    if (group->Candidates().empty()) continue;
    // The top group with buttons decides: one that waits for a hand-over keeps the others out.
    return group->autoFocus || group->focused() ? group : nullptr;
  }
  return nullptr;
}

void UIFocusGroup::Show(UIButton* b, bool on) {
  auto* img = b ? b->GetComponent<UIImage>() : nullptr;
  if (!img) return;
  if (on) {
    savedWidth_ = img->outlineWidth;
    savedColor_ = img->outlineColor;
    img->outlineWidth = focusWidth;
    img->outlineColor = focusColor;
  } else {
    img->outlineWidth = savedWidth_;
    img->outlineColor = savedColor_;
  }
}

void UIFocusGroup::Focus(UIButton* button, Vec2 near) {
  if (!button) {
    float best = 1e30f;
    for (UIButton* b : Candidates()) {
      float d = (CenterOf(*b) - near).Length();
      if (d < best) best = d, button = b;
    }
  }
  if (button == focused_.Get()) return;
  Blur();
  if (!button) return;
  focused_.Reset(button);
  focusedFrame_ = Time::frameCount;
  Show(button, true);
}

void UIFocusGroup::Blur() {
  if (UIButton* b = focused_.Get()) Show(b, false);
  focused_.Reset(nullptr);
}

void UIFocusGroup::Move(Vec2 d, const std::string& press) {
  UIButton* from = focused();
  if (!from) return;
  Vec2 at = CenterOf(*from);
  UIButton* best = nullptr;
  float bestScore = 1e30f;
  for (UIButton* b : Candidates()) {
    if (b == from) continue;
    Vec2 v = CenterOf(*b) - at;
    float along = v.x * d.x + v.y * d.y;
    if (along <= 1) continue;
    float across = std::fabs(v.x * d.y - v.y * d.x);
    float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = b;
  }
  if (best) {
    Focus(best);
    return;
  }
  if (std::find(exitEdges.begin(), exitEdges.end(), press) == exitEdges.end()) return;
  Blur();
  auto callbacks = onExit;
  for (auto& fn : callbacks)
    if (fn) fn(d);
}

void UIFocusGroup::Update() {
  if (Current() != this) return;
  UIButton* f = focused();
  if (!f) {
    if (!autoFocus) return;
    // A group starts on its first button; when the highlighted one goes away the nearest takes over.
    if (UIButton* gone = focused_.Get()) {
      Vec2 near = CenterOf(*gone);
      Blur();
      Focus(nullptr, near);
    } else {
      Focus(Candidates().front());
    }
    return;
  }
  if (focusedFrame_ == Time::frameCount) return;
  Input& in = Engine::Current().input();
  if (in.GetButtonDown("Left")) Move({-1, 0}, "Left");
  else if (in.GetButtonDown("Right")) Move({1, 0}, "Right");
  else if (in.GetButtonDown("Up")) Move({0, -1}, "Up");
  else if (in.GetButtonDown("Down")) Move({0, 1}, "Down");
  else if (in.GetButtonDown("Submit")) f->Click();
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIFocusGroup)
