/*
 * Finds a group of equal bricks, lifts all but its target off the grid and slides them to the
 * target in shared steps. GroupAt comes first, TakeOff turns its cells into paths, and Gather
 * consumes those paths, calling itself after each step until they are used up.
 */
#include "game/MergeAbsorption.h"

#include <algorithm>
#include <utility>

#include "game/BaseGameController.h"
#include "game/NumberedBrick.h"
#include "game/WaveAlgorithm.h"
#include "platform/Context.h"

namespace tumblor {

namespace {
auto Neighbours(const BaseGameController& board) {
  return [&board](Coords c) { return board.GetAdjacentCoords(c); };
}
auto CarriesNumber(int number) {
  return [number](const platform::Ref<NumberedBrick>& brick) { return brick && brick->Number() == number; };
}
}  // namespace

std::vector<Coords> MergeAbsorption::GroupAt(const BaseGameController& board, Coords cell) {
  NumberedBrick* brick = board.BrickAt(cell);
  if (!brick) return {};
  return WaveAlgorithm::GetArea(board.field, cell, Neighbours(board), CarriesNumber(brick->Number()));
}

MergeAbsorption::Paths MergeAbsorption::TakeOff(BaseGameController& board, const std::vector<Coords>& group) {
  auto paths = std::make_shared<std::vector<BrickPath>>();
  NumberedBrick* target = group.empty() ? nullptr : board.BrickAt(group.front());
  if (!target) return paths;
  auto sameNumber = CarriesNumber(target->Number());
  // All paths are found before any cell is cleared, because they run over the group's own bricks.
  for (size_t i = 1; i < group.size(); ++i) {
    std::vector<Coords> path = WaveAlgorithm::GetPath(board.field, group[i], group.front(), Neighbours(board), sameNumber);
    // Drops the brick's own cell, leaving only cells to enter.
    if (!path.empty()) path.erase(path.begin());
    paths->push_back({board.BrickAt(group[i]), std::move(path)});
  }
  for (size_t i = 1; i < group.size(); ++i) board.SetBrickAt(group[i], nullptr);
  return paths;
}

void MergeAbsorption::Gather(const platform::Ref<BaseGameController>& board, Paths paths,
                             std::function<void()> onComplete) {
  if (!board) return;
  // Sorted again at every step. Lengths 3, 2, 1 move one brick, then 2, 2, 1 move two, then 1, 1,
  // 1 bring all three in together.
  std::stable_sort(paths->begin(), paths->end(),
                   [](const BrickPath& a, const BrickPath& b) { return a.path.size() > b.path.size(); });
  // The longest path comes first, so if it is empty all are.
  if (paths->empty() || paths->front().path.empty()) {
    for (auto& absorbed : *paths)
      if (absorbed.brick) board->Ctx().Destroy(&absorbed.brick->Owner());
    onComplete();
    return;
  }
  const size_t longest = paths->front().path.size();
  std::vector<std::pair<NumberedBrick*, Coords>> moves;
  for (auto& absorbed : *paths) {
    if (absorbed.path.size() != longest) break;
    Coords next = absorbed.path.front();
    absorbed.path.erase(absorbed.path.begin());
    if (absorbed.brick) moves.push_back({absorbed.brick.Get(), next});
  }
  // Every brick due to move is gone, so no move would call back. Their paths were shortened all
  // the same, and the next step follows at once.
  if (moves.empty()) {
    Gather(board, std::move(paths), std::move(onComplete));
    return;
  }
  // Shared by the step's callbacks, so that only the last move to end starts the next step.
  auto movesLeft = std::make_shared<int>(static_cast<int>(moves.size()));
  auto stepDone = [board, paths, onComplete, movesLeft] {
    if (--*movesLeft == 0) Gather(board, paths, onComplete);
  };
  for (auto& [brick, next] : moves) brick->DoLocalMove(board->GetBrickPosition(next), stepDone);
}

}  // namespace tumblor
