#pragma once
// Base of the swipe and keyboard schemes. Their three commands are class-wide, so every such
// component in the scene feeds the same events.
#include "platform/CallbackList.h"
#include "platform/Component.h"

namespace tumblor {

class InputController : public platform::Component {
 public:
  static platform::CallbackList<>& Left();
  static platform::CallbackList<>& Right();
  static platform::CallbackList<>& Down();

  static void OnLeft() { RaiseIfHandled(Left()); }
  static void OnRight() { RaiseIfHandled(Right()); }
  static void OnDown() { RaiseIfHandled(Down()); }

 private:
  static void RaiseIfHandled(platform::CallbackList<>& event) {
    if (event.Count() > 0) event.Invoke();
  }
};

}  // namespace tumblor
