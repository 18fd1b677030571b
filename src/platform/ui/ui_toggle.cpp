/*
 * Keeps a toggle's flag and its checkmark in step, and tells the listeners about real changes.
 */
#include "platform/ui/ui_toggle.h"

#include "platform/object.h"

namespace vx {

void UIToggle::ShowState() {
  if (GameObject* mark = checkmark.Get()) mark->SetActive(isOn);
}

void UIToggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowState();
}

void UIToggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Loops over a copy, so a callback may change the listener list without breaking the iteration.
  auto callbacks = onValueChanged;
  for (auto& fn : callbacks)
    if (fn) fn(isOn);
}

}  // namespace vx

VX_REGISTER_COMPONENT(vx::UIToggle)
