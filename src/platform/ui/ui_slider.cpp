/*
 * Clamps a slider's value to 0 to 1, maps a point to it and moves the fill and handle through
 * their anchors.
 */
#include "platform/ui/ui_slider.h"

#include "platform/object.h"
#include "platform/ui/ui_rect.h"

namespace vx {

float UISlider::ValueAt(Vec2 p) const {
  UIArea a = UIRect::AreaOf(gameObject());
  if (a.size.x <= 0) return value;
  return math::Clamp01((p.x - a.position.x) / a.size.x);
}

void UISlider::ShowState() {
  if (GameObject* f = fill.Get())
    if (auto* r = f->GetComponent<UIRect>()) {
      r->anchorMin.x = 0;
      r->anchorMax.x = value;
    }
  if (GameObject* h = handle.Get())
    if (auto* r = h->GetComponent<UIRect>()) {
      r->anchorMin.x = value;
      r->anchorMax.x = value;
    }
}

void UISlider::SetValueWithoutNotify(float v) {
  value = math::Clamp01(v);
  ShowState();
}

void UISlider::SetValue(float v) {
  float before = value;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing past an end already reached notifies no one.
  if (value == before) return;
  // A copy, so a callback may add or remove callbacks during the loop.
  auto callbacks = onValueChanged;
  for (auto& fn : callbacks)
    if (fn) fn(value);
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UISlider)
