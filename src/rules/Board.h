#pragma once
// The numbers on a board, by cell: 0 for an empty cell. Small and fixed in size, so that a
// game can be replayed a million turns a second without touching the heap.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Coords.h"

namespace tumblor::rules {

class Board {
 public:
  static constexpr int kMaxColumns = 8;
  static constexpr int kMaxRows = 16;

  // Sizes outside 1..kMaxColumns by 1..kMaxRows are clamped into that range.
  explicit Board(int columns = 5, int rows = 7);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int TopRow() const { return rows_ - 1; }
  bool Contains(Coords cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_;
  }
  // 0 outside the board.
  std::int32_t At(Coords cell) const { return Contains(cell) ? cells_[Index(cell)] : 0; }
  void Set(Coords cell, std::int32_t number) {
    if (Contains(cell)) cells_[Index(cell)] = number;
  }
  // The lowest empty cell of the column, Rows() when it is full.
  int Height(int column) const;
  bool TopRowFull() const;
  bool IsEmpty() const;
  // The largest number on the board, 0 when empty.
  std::int32_t Largest() const;

  // Element x * rows + y holds the number at (x, y), as a game state stores a board.
  std::vector<std::int32_t> Field() const;
  // None when the field does not have columns * rows elements or a size is out of range.
  static std::optional<Board> FromField(int columns, int rows, const std::vector<std::int32_t>& field);

  bool operator==(const Board& other) const;

 private:
  static int Index(Coords cell) { return cell.x * kMaxRows + cell.y; }

  int columns_;
  int rows_;
  std::array<std::int32_t, kMaxColumns * kMaxRows> cells_{};
};

}  // namespace tumblor::rules
