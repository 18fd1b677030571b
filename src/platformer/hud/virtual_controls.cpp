/*
 * Turns presses into virtual axis values that the input system holds until they are written again.
 * Every press therefore needs a matching release, and pointer up, disabling and ResetAll all lead
 * to the same release methods.
 */
#include "platformer/hud/virtual_controls.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

VX_REGISTER_COMPONENT(VirtualDpad)
VX_REGISTER_COMPONENT(VirtualButton)
VX_REGISTER_COMPONENT(PressHandler)
VX_REGISTER_COMPONENT(Controlinking)

namespace {
void Tint(const vx::ObjectRef& ref, vx::Color c) {
  if (auto* img = ref ? ref->GetComponent<vx::UIImage>() : nullptr) img->color = c;
}
}  // namespace

void VirtualDpad::OnPointerDown(vx::Vec2 p) {
  holding_ = true;
  Apply(p);
}

void VirtualDpad::OnDrag(vx::Vec2 p) {
  // After PointerExit the finger may still be sliding; its drags are ignored until a new press.
  if (holding_) Apply(p);
}

void VirtualDpad::Apply(vx::Vec2 p) {
  vx::UIArea a = vx::UIRect::AreaOf(gameObject());
  float dx = p.x - a.Center().x;
  // On a pad 200 wide with deadZone 0.08 this is 8 to either side of the middle: 5 off steers
  // nowhere, 15 off gives a full 1.
  float dead = a.size.x * 0.5f * deadZone;
  SetValue(dx > dead ? 1.f : dx < -dead ? -1.f : 0.f);
}

void VirtualDpad::PointerExit() {
  holding_ = false;
  SetValue(0);
}

void VirtualDpad::SetValue(float v) {
  // Only our own value goes back to 0, so a second pad or the keyboard is not cut off.
  if (v == value_ && v != 0) return;
  bool wasOurs = value_ != 0;
  value_ = v;
  // An idle pad being disabled writes nothing. The engine may already be gone when OnDisable runs.
  if (vx::Engine::HasCurrent() && (v != 0 || wasOurs)) vx::Engine::Current().input().SetVirtualAxis(axisName, v);
  Tint(leftArrow, v < 0 ? arrowPressedColor : arrowColor);
  Tint(rightArrow, v > 0 ? arrowPressedColor : arrowColor);
}

void VirtualButton::OnPointerDown(vx::Vec2) {
  holding_ = true;
  vx::Engine::Current().input().SetVirtualAxis(axisName, 1.f);
}

void VirtualButton::Release() {
  // Without this, disabling an unheld button would zero an axis that something else is pressing.
  if (!holding_) return;
  holding_ = false;
  if (vx::Engine::HasCurrent()) vx::Engine::Current().input().SetVirtualAxis(axisName, 0.f);
}

void VirtualButton::LateUpdate() {
  // The held look follows the hold, not the pointer hovering.
  auto* img = GetComponent<vx::UIImage>();
  if (!tint || !img) return;
  if (!IsInteractable()) img->color = disabledColor;
  else img->color = holding_ ? pressedColor : normalColor;
  img->lowerEdge = holding_ ? lowerEdge * 0.35f : lowerEdge;
}

void PressHandler::OnPointerDown(vx::Vec2) {
  // Runs over a copy, so a callback may change OnPress without upsetting the loop.
  auto callbacks = OnPress;
  for (auto& fn : callbacks)
    if (fn) fn();
}

void Controlinking::ResetAll() {
  if (auto* b = simpleButton ? simpleButton->GetComponent<VirtualButton>() : nullptr) b->Release();
  for (auto* ref : {&dpad1, &dpad2})
    if (auto* pad = *ref ? (*ref)->GetComponent<VirtualDpad>() : nullptr)
      if (pad->holdsPointer()) pad->PointerExit();
}
