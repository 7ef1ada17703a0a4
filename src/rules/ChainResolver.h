#pragma once
// Merge resolution and gravity on a board, as a turn of the merge-drop mode runs them.
//
// A pass looks at a list of cells in order; from each cell that holds a brick it takes the
// connected group of bricks with that brick's number (neighbours tried above, below, left,
// right). A group of two or more is found: its other cells are emptied at once, so a cell
// belongs to one group per pass. Of the pass's groups, the one whose gathering lasts longest
// (the longest shortest path to its target; of equal ones the one found later) is upgraded:
// its target's number times the power of two closest to the group's size, scored. Gravity
// then compacts every column, and the next pass looks at the cells of this pass's groups
// followed by the cells that received a falling brick. The chain ends with a pass that finds
// no group.
#include <vector>

#include "rules/Board.h"
#include "rules/TurnScript.h"

namespace tumblor::rules {

struct TurnTally;

class ChainResolver {
 public:
  ChainResolver() = delete;

  // The chain from `cells`; gravity first when `gravityFirst`. Fills `script` when given.
  static void Run(Board& board, const std::vector<Coords>& cells, bool gravityFirst, TurnTally& tally,
                  ChainScript* script);
};

}  // namespace tumblor::rules
