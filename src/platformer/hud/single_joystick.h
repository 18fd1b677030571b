// The on-screen joystick of the wide camera view: a press anywhere on its pad pulls the knob
// toward the pointer, and the pull (up to the pad's radius) is the input.
#pragma once
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_selectable.h"

class SingleJoystick : public vx::UISelectable {
 public:
  VX_TYPE_NAME("SingleJoystick")
  vx::ObjectRef knob;     // moved under the pointer, back to the middle when let go
  float deadZone = 0.1f;  // fraction of the radius that reads as no input

  void Fields(vx::FieldVisitor& f) override {
    vx::UISelectable::Fields(f);
    f("knob", knob);
    f("deadZone", deadZone);
  }
  void OnPointerDown(vx::Vec2 p) override { Apply(p); }
  void OnDrag(vx::Vec2 p) override { Apply(p); }
  void OnPointerUp(vx::Vec2) override { Release(); }
  void OnDisable() override { Release(); }

  // The pull, x right and y up, each -1..1 and at most 1 long.
  vx::Vec2 GetInput() const { return input_; }
  void Release();

 private:
  void Apply(vx::Vec2 p);
  void PlaceKnob(vx::Vec2 offset);
  vx::Vec2 input_{0, 0};
};
