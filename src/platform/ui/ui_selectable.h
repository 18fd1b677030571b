// The base of widgets that take the pointer. The event system finds the selectable on the hit
// widget or its nearest ancestor and reports presses, drags and clicks to it.
#pragma once
#include "platform/component.h"
#include "platform/math.h"

#include <array>

namespace vx {

class UICanvasGroup;

class UISelectable : public Component {
 public:
  bool interactable = true;
  bool focusFirst = false;  // takes the keyboard focus when nothing on screen holds it

  void Fields(FieldVisitor& f) override {
    f("interactable", interactable);
    f("focusFirst", focusFirst);
  }
  // Interactable itself and under no group that turns interaction off.
  bool IsInteractable() const;
  // Held down with the pointer still over it.
  bool isPressed() const { return pressed_; }

  // --- called by the event system; points are reference pixels ---
  virtual void OnPointerDown(Vec2) {}  // a press began on it
  virtual void OnDrag(Vec2) {}         // every frame while that press is held
  virtual void OnPointerUp(Vec2) {}    // that press ended, wherever the pointer is
  virtual void OnClick() {}            // the press began and ended on it

 private:
  friend class UIEventSystem;
  bool pressed_ = false;
  // The canvas groups above it (each ancestor's first), asked every frame by buttons that tint:
  // looked up again only after the tree or a component changed anywhere. More than fit here are
  // looked up every time.
  mutable std::array<const UICanvasGroup*, 4> groups_{};
  mutable int groupCount_ = -1;  // -1: too many to keep
  mutable unsigned long groupsEpoch_ = 0;
};

}  // namespace vx
