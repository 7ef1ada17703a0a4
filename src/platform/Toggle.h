#pragma once
// An on/off switch: a click flips it. The checkmark, if any, is shown exactly when on.
// Set `isOn` directly only while building the scene; afterwards use SetIsOn, which keeps the
// checkmark in step and tells the listeners.
#include <cstdint>

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {

class GameObject;

class Toggle : public Component {
 public:
  bool isOn = false;
  // Off: clicks still stop at the toggle but change nothing, for a switch driven by code whose
  // object covers other things (a panel's content under it).
  bool interactable = true;
  CallbackList<bool> onValueChanged;
  Ref<GameObject> checkmark;

  // Raises onValueChanged only when the value actually changes.
  void SetIsOn(bool on);

  // By then the scene has set `isOn` and `checkmark`, in whichever order.
  void Start() override { ShowCheckmark(); }
  std::uint32_t HandledPointerEvents() const override { return kPointerClick; }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable) SetIsOn(!isOn);
  }

 private:
  void ShowCheckmark();
};

}  // namespace platform
