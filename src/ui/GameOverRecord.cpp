/*
 * Each time the card is enabled, scans the whole board for its largest number and sizes the card
 * with or without the record part.
 */
#include "ui/GameOverRecord.h"

#include <algorithm>

#include "game/BrickNumber.h"
#include "platform/Context.h"
#include "platform/RectTransform.h"

namespace tumblor {

int GameOverRecord::LargestNumber(const PlayArea& board) {
  const Coords size = board.BoardSize();
  int largest = 0;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) largest = std::max(largest, board.NumberAt({x, y}));
  return largest;
}

void GameOverRecord::Awake() { ownHeight_ = Rect().sizeDelta.y; }

void GameOverRecord::OnEnable() {
  const PlayArea* board = PlayArea::Find(Ctx());
  const int biggest = board ? LargestNumber(*board) : 0;
  const bool shown = newBest && newBest->BestFell() && biggest > 0;
  if (shown && biggestBrick) BrickNumber::Set(*biggestBrick, biggest);
  if (record) record->SetActive(shown);
  // Computed from the height kept in Awake, not from the current one, so enabling the card
  // repeatedly cannot make it grow further.
  Rect().sizeDelta.y = ownHeight_ + (shown ? recordHeight : 0);
}

}  // namespace tumblor
