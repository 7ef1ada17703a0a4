#pragma once
// What a move does to the board, step by step, as the rules decided it: the scene animates
// exactly this, so what the player sees is what a replay of the record computes.
//
//   drop:      the brick falls from the top row to `landing`, then `chains[0]` runs
//   top merge: the top brick of the column doubles to `toppedNumber`, then `chains[0]` runs
//   hammer:    the brick at `cells[0]` goes, then `chains[0]` (gravity first) runs
//   swap:      the bricks of `cells[0]` and `cells[1]` trade places, then `chains[0]` runs
//              from the first cell and `chains[1]` from the second, one after the other
//              (each begins with gravity, which moves nothing on a board at rest)
//
// A merge pass: every group found gathers at its target at once, each absorbed brick along
// its path (the farthest first, so that all arrive together, one cell per step); the group
// whose gathering ends last (the most steps; of equal ones the later) is upgraded and scores;
// the other groups' targets keep their numbers. Then gravity, then the next pass.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/Coords.h"

namespace tumblor::rules {

struct AbsorbedBrick {
  Coords from;
  std::vector<Coords> path;  // the cells it crosses, the target last
};

struct MergeGroup {
  Coords target;
  std::vector<AbsorbedBrick> absorbed;
  int steps = 0;  // the longest path
};

struct BrickFall {
  Coords from;
  Coords to;
};

struct MergePass {
  std::vector<MergeGroup> groups;
  std::size_t upgraded = 0;        // the group whose target takes `newNumber`
  std::int32_t newNumber = 0;
  std::vector<BrickFall> falls;  // gravity after the upgrade, bottom-up, column by column
};

struct ChainScript {
  bool gravityFirst = false;            // the chain began with gravity (after a power-up)
  std::vector<BrickFall> leadingFalls;  // what that gravity moved
  std::vector<MergePass> passes;        // the last pass that found nothing is left out
};

enum class MoveKind : std::uint8_t { Drop = 0, Hammer = 1, Swap = 2 };

struct TurnScript {
  MoveKind kind = MoveKind::Drop;
  bool topMerge = false;
  Coords landing;                // drop
  std::int32_t toppedNumber = 0;  // top merge
  Coords cells[2];               // hammer, swap
  std::vector<ChainScript> chains;
};

}  // namespace tumblor::rules
