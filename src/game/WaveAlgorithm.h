#pragma once
// Breadth-first searches over a board: the connected group of a cell (flood fill) and a
// shortest path between two cells.
//
// `field[x][y]` is the content of cell (x, y); any grid with that indexing will do.
// `adjacent(cell)` yields the neighbours of a cell inside the grid, in the order they are
// tried; that order breaks every tie. `predicate(content)` says whether a cell may be entered.
// The start cell is never tested. Boards hold tens of cells, so the bookkeeping lists are
// searched linearly.
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "game/Coords.h"
#include "game/PathNode.h"

namespace tumblor {

class WaveAlgorithm {
 public:
  WaveAlgorithm() = delete;

  // The start and every cell connected to it through enterable cells, in discovery order.
  template <class Field, class Adjacent, class Predicate>
  static std::vector<Coords> GetArea(const Field& field, Coords start, Adjacent&& adjacent, Predicate&& predicate) {
    std::vector<Coords> result{start};
    std::deque<Coords> queue{start};
    while (!queue.empty()) {
      Coords cell = queue.front();
      queue.pop_front();
      for (const Coords& next : adjacent(cell)) {
        if (Contains(result, next) || !predicate(field[next.x][next.y])) continue;
        queue.push_back(next);
        result.push_back(next);
      }
    }
    return result;
  }

  // The cells from `start` to `end` inclusive along a shortest path, or empty when `end`
  // cannot be reached. `end` must be enterable unless it is the start itself.
  template <class Field, class Adjacent, class Predicate>
  static std::vector<Coords> GetPath(const Field& field, Coords start, Coords end, Adjacent&& adjacent,
                                     Predicate&& predicate) {
    using Node = std::shared_ptr<const PathNode>;
    std::vector<Node> visited{std::make_shared<const PathNode>(start, nullptr)};
    std::deque<Node> queue{visited.front()};
    while (!queue.empty()) {
      Node node = queue.front();
      queue.pop_front();
      if (node->coords == end) return Unwind(*node);
      for (const Coords& next : adjacent(node->coords)) {
        if (IsVisited(visited, next) || !predicate(field[next.x][next.y])) continue;
        visited.push_back(std::make_shared<const PathNode>(next, node));
        queue.push_back(visited.back());
      }
    }
    return {};
  }

 private:
  static bool Contains(const std::vector<Coords>& cells, Coords cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  }

  static bool IsVisited(const std::vector<std::shared_ptr<const PathNode>>& visited, Coords cell) {
    return std::any_of(visited.begin(), visited.end(), [cell](const auto& node) { return node->coords == cell; });
  }

  static std::vector<Coords> Unwind(const PathNode& last) {
    std::vector<Coords> path;
    for (const PathNode* node = &last; node; node = node->previous.get()) path.push_back(node->coords);
    std::reverse(path.begin(), path.end());
    return path;
  }
};

}  // namespace tumblor
