#pragma once
// One thing the player did that changes the board: a drop into a column (a top merge when the
// column is full and its top brick carries the dropped number), a hammer on a cell, a swap of
// two cells. A drop names the number it dropped, so that a record whose bricks the seed does
// not deal is found out.
#include <cstdint>

#include "rules/Coords.h"
#include "rules/TurnScript.h"

namespace tumblor::rules {

struct Move {
  MoveKind kind = MoveKind::Drop;
  int column = 0;           // drop
  std::int32_t number = 0;  // drop: the brick dropped
  Coords cells[2];          // hammer: cells[0]; swap: both

  static Move Drop(int column, std::int32_t number) { return {MoveKind::Drop, column, number, {}}; }
  static Move Hammer(Coords cell) { return {MoveKind::Hammer, 0, 0, {cell, {}}}; }
  static Move Swap(Coords a, Coords b) { return {MoveKind::Swap, 0, 0, {a, b}}; }
  bool operator==(const Move& other) const;
};

}  // namespace tumblor::rules
