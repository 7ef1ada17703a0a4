/*
 * The lists live in the platform context rather than in static variables, so the context current
 * at the time of the call decides which handlers are reached.
 */
#include "game/input/InputController.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct InputCommands {
  platform::CallbackList<> left, right, down;
};
InputCommands& Commands() { return platform::Context::Current().Global<InputCommands>(); }
}  // namespace

platform::CallbackList<>& InputController::Left() { return Commands().left; }
platform::CallbackList<>& InputController::Right() { return Commands().right; }
platform::CallbackList<>& InputController::Down() { return Commands().down; }

}  // namespace tumblor
