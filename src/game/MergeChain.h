#pragma once
// Merge resolution and gravity on the main board.
//
// A merge pass looks at a list of cells; from each it collects the connected group of bricks
// that carry the same number. A group of two or more collapses into the brick at the cell it
// was found from: the others slide to it cell by cell and vanish. The group whose absorption
// ends last is upgraded (its number times the power of two closest to the group's size), then
// gravity compacts the columns and a new pass runs on every cell touched so far. The chain ends
// with the first pass that finds no group, and only then calls the caller back.
//
//   pass -> absorption steps (per group) -> upgrade -> merge animation -> gravity -> pass ...
//
// The chain moves bricks on the board and nothing else; what a merge means beyond the board
// (the turn's input guard, sounds, score, counters, coins) is told to its hooks.
#include <functional>
#include <memory>
#include <vector>

#include "game/Coords.h"
#include "platform/Ref.h"

namespace tumblor {

class BaseGameController;
class NumberedBrick;

class MergeChain {
 public:
  struct Hooks {
    std::function<void()> passStarted;                      // each pass, before it looks
    std::function<void()> mergingSound;                      // the last group of a pass is absorbed
    std::function<void(NumberedBrick&, int)> upgraded;       // the target took this new number
    std::function<void(NumberedBrick&)> mergeShown;          // one frame into its merge animation
    std::function<void()> landingSound;                      // gravity's bricks are landing
  };

  MergeChain(BaseGameController& board, Hooks hooks);

  // One merge pass over `toMerge` (a cell may come twice); the chain it starts calls
  // `onComplete` once, when a pass finds nothing more to merge.
  void Merge(std::vector<Coords> toMerge, std::function<void()> onComplete);
  // Every visible brick falls onto the brick or floor below it; `onComplete` gets the cells
  // that received a brick, at once if none moved. Hidden bricks neither move nor stop a fall.
  void Normalize(std::function<void(std::vector<Coords>)> onComplete);
  // Gravity first, then a merge chain on `cells` followed by every cell that received a brick.
  void FallThenMerge(std::vector<Coords> cells, std::function<void()> onStill);

 private:
  struct Pass;
  void CompleteGroup(const std::shared_ptr<Pass>& pass, platform::Ref<NumberedBrick> target, int groupSize);
  void ContinueAfterGravity(const std::shared_ptr<Pass>& pass);

  // Tweens and routines call back into the chain; they find it through the board, which owns it.
  platform::Ref<BaseGameController> board_;
  Hooks hooks_;
};

}  // namespace tumblor
