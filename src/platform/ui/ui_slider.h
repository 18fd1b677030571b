// A horizontal slider, value 0..1, set by pressing or dragging along its own rectangle. The fill
// object stretches to the value and the handle object sits on it (both need a UIRect).
#pragma once
#include <functional>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_selectable.h"

namespace vx {

class UISlider : public UISelectable {
 public:
  VX_TYPE_NAME("UISlider")
  float value = 0;
  ObjectRef fill;
  ObjectRef handle;
  std::vector<std::function<void(float)>> onValueChanged;

  void Fields(FieldVisitor& f) override {
    UISelectable::Fields(f);
    f("value", value);
    f("fill", fill);
    f("handle", handle);
  }
  // Clamps to 0..1; the callbacks run only when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void Awake() override { SetValueWithoutNotify(value); }
  void OnPointerDown(Vec2 p) override { SetValue(ValueAt(p)); }
  void OnDrag(Vec2 p) override { SetValue(ValueAt(p)); }

 private:
  float ValueAt(Vec2 p) const;
  void ShowState();
};

}  // namespace vx
