// An on/off switch: each click flips isOn; the checkmark object shows while it is on.
#pragma once
#include <functional>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/ui/ui_selectable.h"

namespace vx {

class UIToggle : public UISelectable {
 public:
  VX_TYPE_NAME("UIToggle")
  bool isOn = false;
  ObjectRef checkmark;
  std::vector<std::function<void(bool)>> onValueChanged;

  void Fields(FieldVisitor& f) override {
    UISelectable::Fields(f);
    f("isOn", isOn);
    f("checkmark", checkmark);
  }
  // Sets the state; the callbacks run only when it changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override { ShowState(); }
  void OnClick() override { SetIsOn(!isOn); }

 private:
  void ShowState();
};

}  // namespace vx
