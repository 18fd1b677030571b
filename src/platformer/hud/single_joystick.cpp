#include "platformer/hud/single_joystick.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/ui/ui_rect.h"

VX_REGISTER_COMPONENT(SingleJoystick)

void SingleJoystick::Apply(vx::Vec2 p) {
  vx::UIArea a = vx::UIRect::AreaOf(gameObject());
  float radius = std::max(1.f, std::min(a.size.x, a.size.y) * 0.5f);
  vx::Vec2 d = (p - a.Center()) / radius;
  float len = d.Length();
  if (len > 1.f) d = d / len;
  PlaceKnob(d * radius);
  // Screen y grows downward; the pull reads upward as positive.
  input_ = len < deadZone ? vx::Vec2{0, 0} : vx::Vec2{d.x, -d.y};
}

void SingleJoystick::Release() {
  input_ = {0, 0};
  PlaceKnob({0, 0});
}

void SingleJoystick::PlaceKnob(vx::Vec2 offset) {
  if (!knob) return;
  if (auto* r = knob->GetComponent<vx::UIRect>()) {
    // The knob is laid out from the pad's middle, in the pad's unscaled pixels.
    vx::Vec2 s = vx::UIRect::ScaleOf(gameObject());
    r->anchoredPosition = {s.x != 0 ? offset.x / s.x : offset.x, s.y != 0 ? offset.y / s.y : offset.y};
  }
}
