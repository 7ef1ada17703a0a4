#include "game/MergeChain.h"

#include <algorithm>
#include <string>

#include "game/BaseGameController.h"
#include "game/BrickNumber.h"
#include "game/MergeAbsorption.h"
#include "game/NumberedBrick.h"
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
    std::vector<Coords> area = MergeAbsorption::GroupAt(board, cell);
    if (area.size() < 2) continue;
    pass->newCoords.insert(pass->newCoords.end(), area.begin(), area.end());
    MergeAbsorption::Paths paths = MergeAbsorption::TakeOff(board, area);
    ++pass->runningGroups;
    platform::Ref<NumberedBrick> targetRef(target);
    int groupSize = static_cast<int>(area.size());
    MergeAbsorption::Gather(board_, paths, [this, pass, targetRef, groupSize] { CompleteGroup(pass, targetRef, groupSize); });
  }
  if (pass->newCoords.empty()) Call(pass->onComplete);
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
  // The board's height, logged at every settle pass: the log of a merge chain carries it.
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
