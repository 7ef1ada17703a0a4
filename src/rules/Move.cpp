/*
 * Two moves are equal when their kinds match and so do the fields that kind uses; values left in
 * other fields do not count.
 */
#include "rules/Move.h"

namespace tumblor::rules {

bool Move::operator==(const Move& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case MoveKind::Drop: return column == other.column && number == other.number;
    case MoveKind::Hammer: return cells[0] == other.cells[0];
    case MoveKind::Swap: return cells[0] == other.cells[0] && cells[1] == other.cells[1];
  }
  return false;
}

}  // namespace tumblor::rules
