#pragma once
// A board cell or any other integer pair: x the column from the left, y the row from the
// bottom, both counted from 0.

namespace tumblor {

struct Coords {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Coords&) const = default;
};

}  // namespace tumblor
