/*
 * Measures boards and converts them to and from flat lists, reaching single cells through the
 * bounds-checked At and Set.
 */
#include "rules/Board.h"

#include <algorithm>

namespace tumblor::rules {

Board::Board(int columns, int rows)
    : columns_(std::clamp(columns, 1, kMaxColumns)), rows_(std::clamp(rows, 1, kMaxRows)) {}

int Board::Height(int column) const {
  int y = 0;
  while (y < rows_ && At({column, y}) != 0) ++y;
  return y;
}

bool Board::TopRowFull() const {
  for (int x = 0; x < columns_; ++x)
    if (At({x, TopRow()}) == 0) return false;
  return true;
}

bool Board::IsEmpty() const { return Largest() == 0; }

// Starts from 0, so a board with nothing above 0 gives 0, which IsEmpty relies on.
std::int32_t Board::Largest() const {
  std::int32_t largest = 0;
  for (int x = 0; x < columns_; ++x)
    for (int y = 0; y < rows_; ++y) largest = std::max(largest, At({x, y}));
  return largest;
}

std::vector<std::int32_t> Board::Field() const {
  std::vector<std::int32_t> field;
  field.reserve(static_cast<size_t>(columns_ * rows_));
  for (int x = 0; x < columns_; ++x)
    for (int y = 0; y < rows_; ++y) field.push_back(At({x, y}));
  return field;
}

std::optional<Board> Board::FromField(int columns, int rows, const std::vector<std::int32_t>& field) {
  // Checked here because the constructor would clamp a bad size without a word.
  if (columns < 1 || columns > kMaxColumns || rows < 1 || rows > kMaxRows) return std::nullopt;
  if (field.size() != static_cast<size_t>(columns * rows)) return std::nullopt;
  Board board(columns, rows);
  // On a 5 by 7 board, (2, 3) is element 2 * 7 + 3 = 17.
  for (int x = 0; x < columns; ++x)
    for (int y = 0; y < rows; ++y) board.Set({x, y}, field[static_cast<size_t>(x * rows + y)]);
  return board;
}

bool Board::operator==(const Board& other) const {
  // Comparing the whole array works because Set ignores cells outside the board, which stay 0.
  return columns_ == other.columns_ && rows_ == other.rows_ && cells_ == other.cells_;
}

}  // namespace tumblor::rules
