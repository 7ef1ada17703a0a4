#include "rules/ChainResolver.h"

#include <array>
#include <cstdint>

#include "rules/GameRules.h"
#include "rules/Numbers.h"

namespace tumblor::rules {

namespace {

// A list of cells on the stack: a pass looks at no more than every cell twice (its groups'
// cells, then the cells that received a brick).
class CellList {
 public:
  static constexpr int kCapacity = 2 * Board::kMaxColumns * Board::kMaxRows;
  void Push(Coords cell) {
    if (size_ < kCapacity) cells_[size_++] = cell;
  }
  bool Has(Coords cell) const {
    for (int i = 0; i < size_; ++i)
      if (cells_[i] == cell) return true;
    return false;
  }
  int Size() const { return size_; }
  Coords operator[](int i) const { return cells_[i]; }
  void Clear() { size_ = 0; }

 private:
  std::array<Coords, kCapacity> cells_;
  int size_ = 0;
};

// Above, below, left, right: the order that breaks every tie between equal paths.
constexpr Coords kNeighbours[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

// The group of `start`: the start first, then every cell reached through neighbours carrying
// the same number, in breadth-first order.
void GroupAt(const Board& board, Coords start, CellList& group) {
  group.Clear();
  const std::int32_t number = board.At(start);
  group.Push(start);
  for (int head = 0; head < group.Size(); ++head)
    for (Coords step : kNeighbours) {
      Coords next{group[head].x + step.x, group[head].y + step.y};
      if (board.Contains(next) && board.At(next) == number && !group.Has(next)) group.Push(next);
    }
}

// The shortest path from `from` to `to` over cells of `number`, `from` left out, `to` last.
// Its length alone when `path` is null.
int PathTo(const Board& board, Coords from, Coords to, std::int32_t number, std::vector<Coords>* path) {
  std::array<int, Board::kMaxColumns * Board::kMaxRows> cameFrom;
  cameFrom.fill(-2);
  const auto index = [](Coords c) { return c.x * Board::kMaxRows + c.y; };
  std::array<Coords, Board::kMaxColumns * Board::kMaxRows> queue;
  int head = 0, tail = 0;
  queue[tail++] = from;
  cameFrom[index(from)] = -1;
  while (head < tail) {
    Coords cell = queue[head++];
    if (cell == to) break;
    for (Coords step : kNeighbours) {
      Coords next{cell.x + step.x, cell.y + step.y};
      if (!board.Contains(next) || cameFrom[index(next)] != -2 || board.At(next) != number) continue;
      cameFrom[index(next)] = index(cell);
      queue[tail++] = next;
    }
  }
  int length = 0;
  for (int at = index(to); cameFrom[at] >= 0; at = cameFrom[at]) ++length;
  if (path) {
    path->resize(static_cast<size_t>(length));
    int i = length;
    for (int at = index(to); cameFrom[at] >= 0; at = cameFrom[at])
      (*path)[static_cast<size_t>(--i)] = {at / Board::kMaxRows, at % Board::kMaxRows};
  }
  return length;
}

// Every brick falls onto the brick or floor below it; the cells that received one are added
// to `moved`, bottom-up and column by column.
void Gravity(Board& board, CellList& moved, std::vector<BrickFall>* falls) {
  for (int x = 0; x < board.Columns(); ++x) {
    int floor = 0;
    for (int y = 0; y < board.Rows(); ++y) {
      std::int32_t number = board.At({x, y});
      if (number == 0) continue;
      if (y != floor) {
        board.Set({x, y}, 0);
        board.Set({x, floor}, number);
        moved.Push({x, floor});
        if (falls) falls->push_back({{x, y}, {x, floor}});
      }
      ++floor;
    }
  }
}

struct FoundGroup {
  Coords target;
  int size = 0;
  int steps = 0;
};

// One pass over `cells`: false when it finds no group. Otherwise `touched` holds its groups'
// cells in the order found.
bool Pass(Board& board, const CellList& cells, CellList& touched, TurnTally& tally, MergePass* script) {
  touched.Clear();
  FoundGroup last;
  bool found = false;
  CellList group;
  for (int i = 0; i < cells.Size(); ++i) {
    const Coords cell = cells[i];
    const std::int32_t number = board.At(cell);
    if (number == 0) continue;
    GroupAt(board, cell, group);
    if (group.Size() < 2) continue;
    MergeGroup* scripted = nullptr;
    if (script) {
      scripted = &script->groups.emplace_back();
      scripted->target = cell;
    }
    int steps = 0;
    for (int g = 0; g < group.Size(); ++g) touched.Push(group[g]);
    for (int g = 1; g < group.Size(); ++g) {
      std::vector<Coords>* path = nullptr;
      if (scripted) {
        scripted->absorbed.push_back({group[g], {}});
        path = &scripted->absorbed.back().path;
      }
      steps = std::max(steps, PathTo(board, group[g], cell, number, path));
    }
    for (int g = 1; g < group.Size(); ++g) board.Set(group[g], 0);
    if (scripted) scripted->steps = steps;
    // The gathering that ends last: the most steps, and of equal ones the later group.
    if (!found || steps >= last.steps) {
      last = {cell, group.Size(), steps};
      if (script) script->upgraded = script->groups.size() - 1;
    }
    found = true;
  }
  if (!found) return false;
  const std::int32_t upgraded = TimesHeld(board.At(last.target), ClosestPowerOfTwo(last.size));
  board.Set(last.target, upgraded);
  tally.score = SaturatingAdd(tally.score, upgraded);
  ++tally.merges;
  if (script) {
    script->newNumber = upgraded;
    tally.upgrades.push_back(upgraded);
  }
  return true;
}

}  // namespace

void ChainResolver::Run(Board& board, const std::vector<Coords>& cells, bool gravityFirst, TurnTally& tally,
                        ChainScript* script) {
  CellList next, touched;
  for (Coords cell : cells) next.Push(cell);
  if (script) script->gravityFirst = gravityFirst;
  if (gravityFirst) Gravity(board, next, script ? &script->leadingFalls : nullptr);
  for (;;) {
    MergePass* pass = script ? &script->passes.emplace_back() : nullptr;
    if (!Pass(board, next, touched, tally, pass)) {
      if (script) script->passes.pop_back();
      return;
    }
    next = touched;
    Gravity(board, next, pass ? &pass->falls : nullptr);
  }
}

}  // namespace tumblor::rules
