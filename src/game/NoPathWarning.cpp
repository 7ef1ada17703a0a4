/*
 * Subscribes once, at start, so a controller assigned later is not heard and without one the
 * animation never plays.
 */
#include "game/NoPathWarning.h"

#include "platform/Animator.h"

namespace tumblor {

void NoPathWarning::Start() {
  if (gameController) gameController->NoPath.Add(*this, [this] { OnNoPath(); });
}

void NoPathWarning::OnNoPath() {
  if (auto* animator = GetComponent<platform::Animator>()) animator->SetTrigger("Play");
}

}  // namespace tumblor
