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

  // Raising a list without handlers does nothing, so no check is needed first.
  static void OnLeft() { Left().Invoke(); }
  static void OnRight() { Right().Invoke(); }
  static void OnDown() { Down().Invoke(); }
};

}  // namespace tumblor
