/*
 * Turns pointer events into column events: a press on a strip starts a hold, drags report columns
 * during it, and a release or cancel ends it.
 */
#include "game/input/TapInputController.h"

#include "platform/GameObject.h"

namespace tumblor {

int TapInputController::StripUnder(const platform::PointerEvent& event) {
  platform::GameObject* under = event.current.Get();
  // The tag keeps out objects whose sibling index is not a column.
  if (!under || !under->CompareTag("Brick")) return -1;
  return under->SiblingIndex();
}

void TapInputController::OnPointerDown(const platform::PointerEvent& event) {
  int column = StripUnder(event);
  if (column >= 0) PressColumn(column);
}

void TapInputController::PressColumn(int column) {
  pointerDown = true;
  PointerDown.Invoke(column);
}

void TapInputController::Release() {
  pointerDown = false;
  PointerUp.Invoke();
}

void TapInputController::OnPointerDrag(const platform::PointerEvent& event) {
  // A drag that began off the strips is ignored.
  if (!pointerDown) return;
  int column = StripUnder(event);
  if (column >= 0) PointerDrag.Invoke(column);
}

// A cancelled press (the system took the touch) drops nothing: the aim is let go.
void TapInputController::OnPointerUp(const platform::PointerEvent& event) {
  if (!event.cancelled) return Release();
  pointerDown = false;
  PointerCancel.Invoke();
}

// The hold survives an exit, so drags report again once back on a strip.
void TapInputController::OnPointerExit(const platform::PointerEvent&) { PointerExit.Invoke(); }

}  // namespace tumblor
