/*
 * Stores the switch value and refreshes the checkmark before listeners run, so callbacks see both
 * in step.
 */
#include "platform/Toggle.h"

#include "platform/GameObject.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  bool changed = on != isOn;
  isOn = on;
  ShowCheckmark();
  if (changed) onValueChanged.Invoke(isOn);
}

void Toggle::ShowCheckmark() {
  if (auto* mark = checkmark.Get()) mark->SetActive(isOn);
}

}  // namespace platform
