/*
 * Keeps one selectable widget as the target of key and controller presses. Update first refreshes
 * the focus from the widgets in reach, then applies the direction presses and finally Submit, so a
 * click lands on the widget just moved to. Reach is tested by casting a point at the widget's
 * centre through the draw list of UIEventSystem. Update and focused() re-choose a focus that fails
 * that test, while Draw only reads it.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"

namespace vx {

VX_REGISTER_COMPONENT(UIFocusNavigator)

namespace {
// Disabled selectables are passed over, so a graphic inside one belongs to the next enabled
// selectable further up, if there is one.
UISelectable* OwnerOf(const UIGraphic& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* s = dynamic_cast<UISelectable*>(c.get()); s && s->IsAlive() && s->isActiveAndEnabled()) return s;
  return nullptr;
}
Vec2 CenterOf(const UISelectable& s) { return UIRect::AreaOf(s.gameObject()).Center(); }
}  // namespace

namespace {
// The front-most raycast target at a point of an already built draw list.
UIGraphic* HitIn(const std::vector<UIGraphic*>& list, Vec2 point) {
  // The list is in draw order, back to front, so the walk from its end meets the front-most
  // graphic first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    UIGraphic* g = *it;
    if (!g->raycastTarget || !g->IsAlive() || !g->isActiveAndEnabled() || !g->GroupsBlockRaycasts()) continue;
    if (g->Area().Contains(point)) return g;
  }
  return nullptr;
}
bool ReachableIn(const std::vector<UIGraphic*>& list, UISelectable* s) {
  if (!s || !s->IsAlive() || !s->IsInteractable()) return false;
  UIGraphic* hit = HitIn(list, CenterOf(*s));
  // The hit may be a child graphic owned by s, so a label drawn over its own button does not cover
  // it.
  return hit && OwnerOf(*hit) == s;
}
}  // namespace

bool UIFocusNavigator::IsReachable(UISelectable* s) {
  if (!s || !s->IsAlive() || !s->IsInteractable()) return false;
  return ReachableIn(UIEventSystem::BuildDrawOrder(), s);
}

std::vector<UISelectable*> UIFocusNavigator::Reachable() {
  std::vector<UISelectable*> out;
  // One draw order for every test of this frame.
  const std::vector<UIGraphic*>& list = UIEventSystem::BuildDrawOrder();
  for (UIGraphic* g : list) {
    if (!g->raycastTarget) continue;
    UISelectable* s = OwnerOf(*g);
    if (!s || std::find(out.begin(), out.end(), s) != out.end()) continue;
    if (ReachableIn(list, s)) out.push_back(s);
  }
  return out;
}

UISelectable* UIFocusNavigator::PickDefault(const std::vector<UISelectable*>& reachable) const {
  // The front-most widget marked to take the focus, else the one nearest the middle.
  for (auto it = reachable.rbegin(); it != reachable.rend(); ++it)
    if ((*it)->focusFirst) return *it;
  UISelectable* best = nullptr;
  float bestDistance = 1e9f;
  Vec2 middle = UICanvas::kReferenceSize * 0.5f;
  for (UISelectable* s : reachable) {
    float d = (CenterOf(*s) - middle).Length();
    if (d < bestDistance) best = s, bestDistance = d;
  }
  return best;
}

UISelectable* UIFocusNavigator::focused() {
  if (!IsReachable(focus_.Get())) focus_.Reset(PickDefault(Reachable()));
  return focus_.Get();
}

void UIFocusNavigator::Focus(UISelectable* s) { focus_.Reset(s); }

void UIFocusNavigator::Move(Vec2 dir) {
  shown_ = true;
  UISelectable* from = focused();
  if (!from) return;
  Vec2 origin = CenterOf(*from);
  UISelectable* best = nullptr;
  float bestScore = 1e9f;
  for (UISelectable* s : Reachable()) {
    if (s == from) continue;
    Vec2 v = CenterOf(*s) - origin;
    float along = v.x * dir.x + v.y * dir.y;
    // Skips widgets behind the focus or no more than a pixel ahead, such as the neighbours in a
    // row when moving down.
    if (along <= 1.f) continue;
    // Sideways distance, as dir has length 1. Moving right, an offset of (100, 0) scores 100 and
    // (60, 40) scores 60 + 80 = 140, so the first wins.
    float across = std::fabs(v.x * dir.y - v.y * dir.x);
    // Straight ahead beats a nearer widget far off to the side.
    float score = along + 2.f * across;
    if (score < bestScore) best = s, bestScore = score;
  }
  if (best) focus_.Reset(best);
}

void UIFocusNavigator::Submit() {
  shown_ = true;
  if (UISelectable* s = focused()) s->OnClick();
}

void UIFocusNavigator::Update() {
  Input& in = Engine::Current().input();
  for (auto& p : in.pointers())
    if (p.pressed) shown_ = false;
  // firstsSeen_ stays as it was during a transition, so a focusFirst widget that appeared
  // meanwhile still counts as arrived afterwards.
  if (ScreenTransition::AnyCovering()) return;
  // A popup that opened over the focus takes it, and so does a widget marked to take it that just came into reach.
  std::vector<UISelectable*> reachable = Reachable();
  std::vector<Ref<UISelectable>> firsts;
  UISelectable* arrived = nullptr;
  for (UISelectable* r : reachable) {
    if (!r->focusFirst) continue;
    firsts.emplace_back(r);
    bool seen = std::any_of(firstsSeen_.begin(), firstsSeen_.end(), [r](const Ref<UISelectable>& x) { return x.Get() == r; });
    if (!seen) arrived = r;
  }
  // Only widgets in reach this frame are kept, so one that was covered and comes back takes the
  // focus again.
  firstsSeen_ = std::move(firsts);
  if (arrived) focus_.Reset(arrived);
  else if (!IsReachable(focus_.Get())) focus_.Reset(PickDefault(reachable));
  if (in.GetButtonDown("Up")) Move({0, -1});
  if (in.GetButtonDown("Down")) Move({0, 1});
  if (in.GetButtonDown("Left")) Move({-1, 0});
  if (in.GetButtonDown("Right")) Move({1, 0});
  if (in.GetButtonDown("Submit")) Submit();
}

void UIFocusNavigator::Draw(Canvas& canvas) {
  if (!shown_) return;
  UISelectable* s = focus_.Get();
  if (!IsReachable(s)) return;
  UIArea a = UIRect::AreaOf(s->gameObject());
  // Half the line width plus 3 keeps the ring off the widget: with ringWidth 6 it runs 6 pixels
  // outside.
  float pad = ringWidth * 0.5f + 3.f;
  Vec2 p = a.position - Vec2{pad, pad}, q = a.position + a.size + Vec2{pad, pad};
  canvas.ScreenDrawPolyline({p, {q.x, p.y}, q, {p.x, q.y}}, ringWidth, ringColor.WithAlpha(ringColor.a * alpha), true);
}

}  // namespace vx
