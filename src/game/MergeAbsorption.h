#pragma once
// How a merging group gathers on the board, the same in every game mode: each absorbed brick
// slides cell by cell along the shortest way over bricks of its number to the group's target,
// the farthest first and the nearer ones joining once they are as far, so that all of them
// arrive together; there they vanish.
#include <functional>
#include <memory>
#include <vector>

#include "game/Coords.h"
#include "platform/Ref.h"

namespace tumblor {

class BaseGameController;
class NumberedBrick;

class MergeAbsorption {
 public:
  MergeAbsorption() = delete;

  struct BrickPath {
    platform::Ref<NumberedBrick> brick;
    std::vector<Coords> path;  // the cells it still has to cross, the target last
  };
  using Paths = std::shared_ptr<std::vector<BrickPath>>;

  // The connected cells whose bricks carry the number of the brick in `cell`, `cell` first;
  // empty for an empty cell.
  static std::vector<Coords> GroupAt(const BaseGameController& board, Coords cell);
  // Takes every brick of `group` but the target (its first cell) off the grid, so that a cell
  // belongs to one group per pass at most, and answers each one's way to the target. The
  // bricks stay on screen until Gather has moved them there.
  static Paths TakeOff(BaseGameController& board, const std::vector<Coords>& group);
  // Moves the bricks to the target step by step, destroys them there and calls `onComplete`.
  // Once the board is destroyed nothing more runs.
  static void Gather(const platform::Ref<BaseGameController>& board, Paths paths, std::function<void()> onComplete);
};

}  // namespace tumblor
