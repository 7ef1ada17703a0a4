#include "game/MergeChain.h"

#include <algorithm>
#include <string>

#include "game/BaseGameController.h"
#include "game/BrickNumber.h"
#include "game/NumberedBrick.h"
#include "game/WaveAlgorithm.h"
#include "platform/Context.h"

namespace tumblor {

struct MergeChain::Pass {
  int runningGroups = 0;
  std::vector<Coords> newCoords;  // every cell of every group found, in the order found
  std::function<void()> onComplete;
};

MergeChain::MergeChain(BaseGameController& board, Hooks hooks) : board_(board), hooks_(std::move(hooks)) {}

namespace {
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}
}  // namespace

void MergeChain::Merge(std::vector<Coords> toMerge, std::function<void()> onComplete) {
  if (!board_) return;
  BaseGameController& board = *board_;
  Call(hooks_.passStarted);
  auto pass = std::make_shared<Pass>();
  pass->onComplete = std::move(onComplete);
  for (Coords cell : toMerge) {
    NumberedBrick* target = board.BrickAt(cell);
    if (!target) continue;
    int number = target->Number();
    std::vector<Coords> area = WaveAlgorithm::GetArea(
        board.field, cell, [&board](Coords c) { return board.GetAdjacentCoords(c); },
        [number](const platform::Ref<NumberedBrick>& brick) { return brick && brick->Number() == number; });
    if (area.size() < 2) continue;
    pass->newCoords.insert(pass->newCoords.end(), area.begin(), area.end());
    Paths paths = AbsorptionPaths(area);
    // Emptied at once, so that a cell belongs to one group per pass at most.
    for (size_t i = 1; i < area.size(); ++i) board.SetBrickAt(area[i], nullptr);
    ++pass->runningGroups;
    platform::Ref<NumberedBrick> targetRef(target);
    int groupSize = static_cast<int>(area.size());
    AnimateMerge(paths, [this, pass, targetRef, groupSize] { CompleteGroup(pass, targetRef, groupSize); });
  }
  if (pass->newCoords.empty()) Call(pass->onComplete);
}

// For every absorbed brick of `area` (the target first), the shortest way to the target over
// bricks of the same number, without the brick's own cell.
MergeChain::Paths MergeChain::AbsorptionPaths(const std::vector<Coords>& area) {
  BaseGameController& board = *board_;
  Coords target = area.front();
  int number = board.BrickAt(target)->Number();
  auto paths = std::make_shared<std::vector<BrickPath>>();
  for (size_t i = 1; i < area.size(); ++i) {
    std::vector<Coords> path = WaveAlgorithm::GetPath(
        board.field, area[i], target, [&board](Coords c) { return board.GetAdjacentCoords(c); },
        [number](const platform::Ref<NumberedBrick>& brick) { return brick && brick->Number() == number; });
    if (!path.empty()) path.erase(path.begin());
    paths->push_back({board.BrickAt(area[i]), std::move(path)});
  }
  return paths;
}

// One step of a group's absorption: the bricks farthest from the target move one cell, and the
// nearer ones join once they are as far, so that all of them reach the target together.
void MergeChain::AnimateMerge(Paths paths, std::function<void()> onComplete) {
  if (!board_) return;
  std::stable_sort(paths->begin(), paths->end(),
                   [](const BrickPath& a, const BrickPath& b) { return a.path.size() > b.path.size(); });
  if (paths->empty() || paths->front().path.empty()) {
    for (auto& absorbed : *paths)
      if (absorbed.brick) board_->Ctx().Destroy(&absorbed.brick->Owner());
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
  if (moves.empty()) {
    AnimateMerge(paths, onComplete);
    return;
  }
  auto movesLeft = std::make_shared<int>(static_cast<int>(moves.size()));
  auto stepDone = [this, paths, onComplete, movesLeft] {
    if (--*movesLeft == 0) AnimateMerge(paths, onComplete);
  };
  for (auto& [brick, next] : moves) brick->DoLocalMove(board_->GetBrickPosition(next), stepDone);
}

void MergeChain::CompleteGroup(const std::shared_ptr<Pass>& pass, platform::Ref<NumberedBrick> target,
                               int groupSize) {
  // Only the group that ends last goes on, and only for itself.
  if (--pass->runningGroups > 0) return;
  Call(hooks_.mergingSound);
  if (!target) {
    // Its target was taken off the board meanwhile: nothing to upgrade, but the board still settles.
    ContinueAfterGravity(pass);
    return;
  }
  int newNumber = BrickNumber::Times(target->Number(), BrickNumber::ClosestPowerOfTwo(groupSize));
  BrickNumber::Set(*target, newNumber);
  Call(hooks_.upgraded, *target, newNumber);
  target->DoMergingAnimation([this, pass, target] {
    if (!board_) return;
    if (target) Call(hooks_.mergeShown, *target);
    ContinueAfterGravity(pass);
  });
}

// The next pass looks at this pass's groups first (each target at the head of its group), then
// at the cells that received a falling brick.
void MergeChain::ContinueAfterGravity(const std::shared_ptr<Pass>& pass) {
  Normalize([this, pass](std::vector<Coords> moved) {
    pass->newCoords.insert(pass->newCoords.end(), moved.begin(), moved.end());
    Merge(pass->newCoords, pass->onComplete);
  });
}

void MergeChain::Normalize(std::function<void(std::vector<Coords>)> onComplete) {
  if (!board_) return;
  BaseGameController& board = *board_;
  board.Ctx().GetLog().Info(std::to_string(board.bricksCount.y));
  auto moved = std::make_shared<std::vector<Coords>>();
  std::vector<std::pair<NumberedBrick*, Coords>> falls;
  // Bottom-up, so that each column is compacted in one sweep.
  for (int x = 0; x < board.bricksCount.x; ++x)
    for (int y = 0; y < board.bricksCount.y; ++y) {
      NumberedBrick* brick = board.BrickAt({x, y});
      if (!brick || !brick->Owner().ActiveSelf()) continue;
      int drop = 0;
      while (y - drop - 1 >= 0 && !board.BrickAt({x, y - drop - 1})) ++drop;
      if (drop == 0) continue;
      Coords to{x, y - drop};
      board.SetBrickAt({x, y}, nullptr);
      board.SetBrickAt(to, brick);
      moved->push_back(to);
      falls.push_back({brick, to});
    }
  if (falls.empty()) {
    onComplete({});
    return;
  }
  // All moves last as long, so they end together; the first one carries the chain on. A move
  // calls back only while its brick lives.
  for (size_t i = 0; i < falls.size(); ++i) {
    platform::Ref<NumberedBrick> ref(falls[i].first);
    bool carriesChain = i == 0;
    ref->DoLocalMove(board.GetBrickPosition(falls[i].second), [this, ref, carriesChain, moved, onComplete] {
      if (!carriesChain) {
        ref->DoLandingAnimation();
        return;
      }
      if (!board_) return;
      Call(hooks_.landingSound);
      ref->DoLandingAnimation([moved, onComplete] { onComplete(*moved); });
    });
  }
}

void MergeChain::FallThenMerge(std::vector<Coords> cells, std::function<void()> onStill) {
  Normalize([this, cells = std::move(cells), onStill = std::move(onStill)](std::vector<Coords> moved) mutable {
    cells.insert(cells.end(), moved.begin(), moved.end());
    Merge(std::move(cells), std::move(onStill));
  });
}

}  // namespace tumblor
