#include "modes/duel/duel_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"

VX_REGISTER_COMPONENT(DuelFocus)

namespace {
// The button a tap on this widget would press.
vx::UIButton* ButtonOver(vx::UIGraphic* hit) {
  for (const vx::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* s = dynamic_cast<vx::UISelectable*>(c.get()); s && s->IsAlive() && s->isActiveAndEnabled())
        return dynamic_cast<vx::UIButton*>(s);
  return nullptr;
}
// The front-most widget under a point that takes taps, as the pointer would find it.
vx::UIGraphic* Hit(const std::vector<vx::UIGraphic*>& drawOrder, vx::Vec2 p) {
  for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
    vx::UIGraphic* g = *it;
    if (!g->raycastTarget || !g->IsAlive() || !g->isActiveAndEnabled() || !g->GroupsBlockRaycasts()) continue;
    if (g->Area().Contains(p)) return g;
  }
  return nullptr;
}

// Every active button under t, in hierarchy order, into out (kept from frame to frame).
void CollectButtons(vx::Transform& t, std::vector<vx::UIButton*>& out) {
  vx::GameObject& o = t.gameObject();
  if (!o.IsAlive() || !o.activeSelf()) return;
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<vx::UIButton*>(c.get()); b && b->IsAlive()) out.push_back(b);
  for (vx::Transform* child : t.children()) CollectButtons(*child, out);
}
}  // namespace

const std::vector<vx::UIButton*>& DuelFocus::Reachable() const {
  std::vector<vx::UIButton*>& out = reachable_;
  out.clear();
  const std::vector<vx::UIGraphic*>& drawOrder = vx::UIEventSystem::BuildDrawOrder();
  vx::GameObject* top = root ? root.Get() : (transform().parent() ? &transform().parent()->gameObject() : &gameObject());
  buttons_.clear();
  if (top->activeInHierarchy()) CollectButtons(top->transform(), buttons_);
  for (vx::UIButton* b : buttons_) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    vx::UIArea area = vx::UIRect::AreaOf(b->gameObject());
    if (area.size.x <= 0 || area.size.y <= 0) continue;
    if (ButtonOver(Hit(drawOrder, area.Center())) == b) out.push_back(b);
  }
  return out;
}

bool DuelFocus::IsBackButton(const vx::UIButton* b) const {
  for (auto& r : backButtons)
    if (r && r->GetComponent<vx::UIButton>() == b) return true;
  return false;
}

bool DuelFocus::InReach(const vx::UIButton* b, const std::vector<vx::UIButton*>& reachable) const {
  return b && std::find(reachable.begin(), reachable.end(), b) != reachable.end();
}

void DuelFocus::Move(vx::Vec2 dir) {
  const auto& reachable = Reachable();
  vx::UIButton* from = focused_.Get();
  if (!InReach(from, reachable)) {
    // Nothing held the focus: the first push picks something to start from.
    if (!reachable.empty()) focused_.Reset(reachable.front());
    return;
  }
  vx::Vec2 c = vx::UIRect::AreaOf(from->gameObject()).Center();
  // First the buttons within 45 degrees of the push, then anything that way at all.
  for (bool cone : {true, false}) {
    vx::UIButton* best = nullptr;
    float bestScore = 0;
    for (vx::UIButton* b : reachable) {
      if (b == from) continue;
      vx::Vec2 d = vx::UIRect::AreaOf(b->gameObject()).Center() - c;
      float along = vx::Vec2::Dot(d, dir);
      float across = std::fabs(d.x * dir.y - d.y * dir.x);
      if (along <= 1 || (cone && across > along)) continue;
      // Straight ahead beats a little closer but off to the side.
      float score = along + 2.f * across;
      if (!best || score < bestScore) best = b, bestScore = score;
    }
    if (best) {
      focused_.Reset(best);
      return;
    }
  }
}

void DuelFocus::Update() {
  const auto& reachable = Reachable();
  if (!InReach(focused_.Get(), reachable)) {
    focused_.Reset(nullptr);
    for (auto& r : defaultFocus)
      if (auto* b = r ? r->GetComponent<vx::UIButton>() : nullptr; InReach(b, reachable)) {
        focused_.Reset(b);
        break;
      }
    // A way out is never focused by itself: a second Submit must not leave the screen.
    if (!focused_)
      for (vx::UIButton* b : reachable)
        if (!IsBackButton(b)) {
          focused_.Reset(b);
          break;
        }
  }
  vx::Input& in = vx::Engine::Current().input();
  if (vx::ScreenTransition::AnyCovering()) return;
  // Screen pixels run down, so "Up" is towards smaller y.
  if (in.GetButtonDown("Up")) Move({0, -1});
  if (in.GetButtonDown("Down")) Move({0, 1});
  if (in.GetButtonDown("Left")) Move({-1, 0});
  if (in.GetButtonDown("Right")) Move({1, 0});
  if (in.GetButtonDown("Submit"))
    if (vx::UIButton* b = focused_.Get()) {
      b->Click();
      return;
    }
  // The duel has no pause, so Pause (Escape, Start) backs out as well.
  if (in.GetButtonDown("Back") || in.GetButtonDown("Pause"))
    for (auto& r : backButtons)
      if (auto* b = r ? r->GetComponent<vx::UIButton>() : nullptr; InReach(b, reachable)) {
        b->Click();
        break;
      }
}

void DuelFocus::Draw(vx::Canvas& canvas) {
  vx::UIButton* b = focused_.Get();
  if (!b || !b->isActiveAndEnabled()) return;
  vx::UIArea a = vx::UIRect::AreaOf(b->gameObject());
  float pad = ringPadding, w = ringWidth;
  vx::Vec2 p = a.position - vx::Vec2{pad, pad};
  vx::Vec2 s = a.size + vx::Vec2{2 * pad, 2 * pad};
  // A gentle pulse, on real time so it also breathes on a paused screen.
  float pulse = 0.75f + 0.25f * std::sin(vx::Time::realtimeSinceStartup * 6.f);
  vx::Color c = color.WithAlpha(color.a * EffectiveAlpha() * pulse);
  vx::Color dark = vx::Color::Rgb(0x8A, 0x5A, 0x00).WithAlpha(c.a);
  auto frame = [&](vx::Vec2 pos, vx::Vec2 size, float width, vx::Color col) {
    canvas.ScreenFillRect(pos, {size.x, width}, col);
    canvas.ScreenFillRect({pos.x, pos.y + size.y - width}, {size.x, width}, col);
    canvas.ScreenFillRect(pos, {width, size.y}, col);
    canvas.ScreenFillRect({pos.x + size.x - width, pos.y}, {width, size.y}, col);
  };
  frame(p - vx::Vec2{1.5f, 1.5f}, s + vx::Vec2{3, 3}, w + 3, dark);
  frame(p, s, w, c);
}
