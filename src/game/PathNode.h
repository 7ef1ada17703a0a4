#pragma once
// One step of a path search: the cell reached and the node it was reached from. Nodes are
// shared so that every branch of the search can point back at the same predecessor.
#include <memory>
#include <utility>

#include "game/Coords.h"

namespace tumblor {

struct PathNode {
  PathNode(Coords coords_, std::shared_ptr<const PathNode> previous_)
      : coords(coords_), previous(std::move(previous_)) {}

  Coords coords;
  std::shared_ptr<const PathNode> previous;  // empty for the start
};

}  // namespace tumblor
