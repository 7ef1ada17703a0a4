/*
 * The keys are tested independently, so several pressed in one frame each raise their command,
 * left before right before down.
 */
#include "game/input/StandaloneInputController.h"

#include "platform/Context.h"

namespace tumblor {

void StandaloneInputController::Update() {
  auto& input = Ctx().GetInput();
  if (input.GetKeyDown(platform::Key::Left)) OnLeft();
  if (input.GetKeyDown(platform::Key::Right)) OnRight();
  if (input.GetKeyDown(platform::Key::Down)) OnDown();
}

}  // namespace tumblor
