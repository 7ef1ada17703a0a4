/*
 * A press sets the reference point, drags step from it, and the click acts only if no drag did.
 */
#include "game/input/PointerInputController.h"

namespace tumblor {

void PointerInputController::OnPointerDown(const platform::PointerEvent& event) {
  isMoved = false;
  lastMoveCallback = event.position;
}

void PointerInputController::OnPointerDrag(const platform::PointerEvent& event) {
  float dx = event.position.x - lastMoveCallback.x;
  if (dx >= moveThreshold)
    OnRight();
  else if (dx <= -moveThreshold)
    OnLeft();
  else
    return;
  // Measuring restarts here, so one event steps at most once: a jump of 200 units with a threshold
  // of 80 gives one step, not two.
  lastMoveCallback = event.position;
  isMoved = true;
}

void PointerInputController::OnPointerClick(const platform::PointerEvent& event) {
  if (isMoved) return;
  float dx = event.position.x - event.pressPosition.x;
  if (dx > swipeThreshold)
    OnRight();
  else if (dx < -swipeThreshold)
    OnLeft();
  else
    OnDown();
}

}  // namespace tumblor
