#pragma once
// Class-wide channels through which the two power stocks announce every change. Nothing is
// ever removed; a listener bound to a component that has since been destroyed is skipped.
#include <functional>

#include "platform/CallbackList.h"
#include "platform/Ref.h"

namespace tumblor {

class EventManager {
 public:
  static platform::CallbackList<>& hammerListener();
  static platform::CallbackList<>& settingListener();

  static void AddListener_Hammer(const platform::Object& owner, std::function<void()> callback) {
    hammerListener().Add(owner, std::move(callback));
  }
  static void AddListener_Setting(const platform::Object& owner, std::function<void()> callback) {
    settingListener().Add(owner, std::move(callback));
  }
  // Raising a channel without listeners does nothing.
  static void Invoke_HammerListener() { hammerListener().Invoke(); }
  static void Invoke_SettingListener() { settingListener().Invoke(); }
};

}  // namespace tumblor
