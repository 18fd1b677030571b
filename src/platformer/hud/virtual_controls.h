// The on-screen controls: the move pad and the held buttons write the same input axes that the
// keyboard and controllers feed ("Horizontal", "Jump"), for as long as the press lasts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_selectable.h"

// The move pad: pressing its left or right half holds the axis at -1 or +1; sliding across the
// middle turns round; letting go sets it back to 0.
class VirtualDpad : public vx::UISelectable {
 public:
  VX_TYPE_NAME("VirtualDpad")
  std::string axisName = "Horizontal";
  float deadZone = 0.08f;  // fraction of the pad's width around its middle that steers nowhere
  vx::ObjectRef leftArrow, rightArrow;
  vx::Color arrowColor{1, 1, 1, 0.55f};
  vx::Color arrowPressedColor{1, 1, 1, 0.95f};

  void Fields(vx::FieldVisitor& f) override {
    vx::UISelectable::Fields(f);
    f("axisName", axisName);
    f("deadZone", deadZone);
    f("leftArrow", leftArrow);
    f("rightArrow", rightArrow);
    f("arrowColor", arrowColor);
    f("arrowPressedColor", arrowPressedColor);
  }
  void OnPointerDown(vx::Vec2 p) override;
  void OnDrag(vx::Vec2 p) override;
  void OnPointerUp(vx::Vec2) override { PointerExit(); }
  void OnDisable() override { PointerExit(); }

  // Lets go of the press as if the pointer left the pad; the same press steers no more.
  void PointerExit();
  bool holdsPointer() const { return holding_; }
  float value() const { return value_; }

 private:
  void Apply(vx::Vec2 p);
  void SetValue(float v);
  bool holding_ = false;
  float value_ = 0;
};

// A button held on an axis (the jump button): 1 while pressed, 0 once let go.
class VirtualButton : public vx::UIButton {
 public:
  VX_TYPE_NAME("VirtualButton")
  std::string axisName = "Jump";

  void Fields(vx::FieldVisitor& f) override {
    vx::UIButton::Fields(f);
    f("axisName", axisName);
  }
  void OnPointerDown(vx::Vec2) override;
  void OnPointerUp(vx::Vec2) override { Release(); }
  void OnDisable() override { Release(); }
  void LateUpdate() override;

  void Release();
  bool held() const { return holding_; }

 private:
  bool holding_ = false;
};

// A button that acts as soon as the pointer goes down on it (the swap button).
class PressHandler : public vx::UIButton {
 public:
  VX_TYPE_NAME("PressHandler")
  std::vector<std::function<void()>> OnPress;
  void OnPointerDown(vx::Vec2) override;
};

// The link to the on-screen controls: the jump button and the move pads.
class Controlinking : public vx::Component {
 public:
  VX_TYPE_NAME("Controlinking")
  vx::ObjectRef simpleButton, dpad1, dpad2;

  void Fields(vx::FieldVisitor& f) override {
    f("simpleButton", simpleButton);
    f("dpad1", dpad1);
    f("dpad2", dpad2);
  }
  // Releases every control: the jump button lets go and each pad holding a press loses it.
  void ResetAll();
};
