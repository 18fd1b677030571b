/*
 * Settles unset colours on waking, then has each LateUpdate overwrite the image's colour and lower
 * edge while tint is on.
 */
#include "platform/ui/ui_button.h"

#include "platform/object.h"
#include "platform/ui/ui_image.h"

namespace vx {

UIImage* UIButton::image() const { return GetComponent<UIImage>(); }

void UIButton::Awake() {
  if (UIImage* img = image()) {
    if (normalColor.a <= 0) normalColor = img->color;
  } else if (normalColor.a <= 0) {
    normalColor = Color{1, 1, 1, 1};
  }
  // Comes after the normal colour is settled, or an unset one would be darkened at alpha 0.
  if (pressedColor.a <= 0) pressedColor = normalColor.Darker(0.8f);
  LateUpdate();
}

void UIButton::LateUpdate() {
  UIImage* img = image();
  if (!tint || !img) return;
  if (!IsInteractable()) img->color = disabledColor;
  else img->color = isPressed() ? pressedColor : normalColor;
  // The default edge of 6 drops to 2.1 while pressed.
  img->lowerEdge = isPressed() ? lowerEdge * 0.35f : lowerEdge;
}

void UIButton::Click() {
  // A copy: a callback may add or clear listeners, or destroy this button.
  auto callbacks = onClick;
  for (auto& fn : callbacks)
    if (fn) fn();
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIButton)
