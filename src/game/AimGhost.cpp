/*
 * Turns the tap controller's column events into one ghost brick that is renumbered, resized and
 * moved on each aim rather than created anew. A refused aim ends in the same hiding path as a
 * release or cancel.
 */
#include "game/AimGhost.h"

#include "game/BrickNumber.h"
#include "platform/GameObject.h"

namespace tumblor {

void AimGhost::Awake() {
  Hide();
  if (!tap) return;
  tap->PointerDown.Add(*this, [this](int column) { Aim(column); });
  tap->PointerDrag.Add(*this, [this](int column) { Aim(column); });
  tap->PointerUp.Add(*this, [this] { Hide(); });
  tap->PointerCancel.Add(*this, [this] { Hide(); });
}

void AimGhost::Aim(int column) {
  if (!ghost || !board || !board->nextBrick || !board->fieldTransform || !board->TakesInput() ||
      !board->Contains({column, 0})) {
    Hide();
    return;
  }
  BrickNumber::Set(*ghost, board->nextBrick->Number());
  ghost->SetSize(GameController_Tumblor::brickWidth());
  ghost->Rect().SetWorldPosition(EntryPoint(column));
  ghost->Owner().SetActive(true);
}

void AimGhost::Hide() {
  if (ghost) ghost->Owner().SetActive(false);
}

platform::Vec2 AimGhost::EntryPoint(int column) const {
  // GetBrickPosition measures from the board's lower-left corner; local space has its origin
  // at the board's pivot.
  const platform::RectTransform& field = board->fieldTransform->Rect();
  const platform::RectF area = field.LocalRect();
  const platform::Vec2 cell = board->GetBrickPosition(Coords{column, board->bricksCount.y - 1});
  // The area's corner is relative to the pivot: on a 400-wide board pivoted at its centre area.x
  // is -200, so a cell point at 40 becomes -160 before the world transform.
  return field.LocalToWorld().Apply({area.x + cell.x, area.y + cell.y});
}

}  // namespace tumblor
