/*
 * Turns anchors, pivots and scales into screen rectangles. ScreenRect asks ContainerArea for the
 * parent's area, which calls ScreenRect on the nearest UIRect above, so the walk recurses up to a
 * canvas or the full reference screen.
 */
#include "platform/ui/ui_rect.h"

#include "platform/object.h"
#include "platform/ui/ui_canvas.h"

namespace vx {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
UIArea FullScreen() { return {{0, 0}, UICanvas::kReferenceSize}; }

// The area children of t are laid out in.
UIArea ContainerArea(const Transform* t) {
  for (; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (auto* c = o.GetComponent<UICanvas>()) return c->Area();
    if (auto* r = o.GetComponent<UIRect>()) return r->ScreenRect();
  }
  return FullScreen();
}
}  // namespace

Vec2 UIRect::ScaleOf(const GameObject& object) {
  Vec2 s{1, 1};
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<UICanvas>()) break;
    s = Mul(s, t->localScale());
  }
  return s;
}

UIArea UIRect::ScreenRect() const {
  const Transform* parent = transform().parent();
  UIArea p = ContainerArea(parent);
  Vec2 parentScale = parent ? ScaleOf(parent->gameObject()) : Vec2{1, 1};
  Vec2 aMin = p.position + Mul(p.size, anchorMin);
  Vec2 aMax = p.position + Mul(p.size, anchorMax);
  // In a 1280x720 parent with centred anchors and pivot and scales of 1, anchoredPosition (0, 100)
  // and sizeDelta (200, 50) put the pivot at (640, 460) and the top left at (540, 435).
  Vec2 pivotPoint = aMin + Mul(aMax - aMin, pivot) + Mul(anchoredPosition, parentScale);
  // The object's own scale enters only here, so it resizes about the pivot without moving it.
  Vec2 size = Mul((aMax - aMin) + Mul(sizeDelta, parentScale), transform().localScale());
  return {pivotPoint - Mul(size, pivot), size};
}

void UIRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

UIArea UIRect::AreaOf(const GameObject& object) {
  if (auto* r = object.GetComponent<UIRect>()) return r->ScreenRect();
  return ContainerArea(object.transform().parent());
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIRect)
