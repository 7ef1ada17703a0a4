/*
 * Runs path and area searches on a 3 by 3 grid and compares the cells found, in their exact order,
 * with a list worked out by hand. Each case blocks some cells and gives a start; one shared test
 * builds the grid and searches for a path if the case has an end, for an area if not. Both
 * searches get the same neighbour function, whose order decides between equally short ways.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "game/WaveAlgorithm.h"

using tumblor::Coords;
using tumblor::WaveAlgorithm;

namespace {

constexpr int kSize = 3;

// The board's neighbour order: above, below, left, right.
std::vector<Coords> Adjacent(Coords c) {
  std::vector<Coords> result;
  // The order of this list is part of what is tested. From (0, 0) the bounds leave (0, 1) and then
  // (1, 0), so a path to (1, 1) goes up first.
  for (Coords n : {Coords{c.x, c.y + 1}, Coords{c.x, c.y - 1}, Coords{c.x - 1, c.y}, Coords{c.x + 1, c.y}})
    if (n.x >= 0 && n.x < kSize && n.y >= 0 && n.y < kSize) result.push_back(n);
  return result;
}

struct WaveCase {
  std::string name;
  std::vector<Coords> blocked;  // cells whose content fails the predicate
  Coords start;
  std::optional<Coords> end;  // a path search when set, else an area search
  std::vector<Coords> expected;
  friend void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.name; }
};

class WaveAlgorithmTest : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveAlgorithmTest, FindsCellsInDiscoveryOrder) {
  const WaveCase& c = GetParam();
  // The outer index is x and the inner one y, as in Coords.
  std::vector<std::vector<bool>> open(kSize, std::vector<bool>(kSize, true));
  for (Coords b : c.blocked) open[b.x][b.y] = false;
  auto enterable = [](bool cell) { return cell; };
  auto found = c.end ? WaveAlgorithm::GetPath(open, c.start, *c.end, Adjacent, enterable)
                     : WaveAlgorithm::GetArea(open, c.start, Adjacent, enterable);
  EXPECT_EQ(found, c.expected);
}

// The start is accepted even when blocked, but an end must be enterable. An empty pair of braces
// in the end's place is an unset optional and asks for an area. With (1, 0) blocked, the way to
// (2, 0) runs through row 1 and has five cells, both ends included.
INSTANTIATE_TEST_SUITE_P(
    Grid3x3, WaveAlgorithmTest,
    testing::Values(
        WaveCase{"PathToItself", {}, {0, 0}, Coords{0, 0}, {{0, 0}}},
        WaveCase{"PathToItselfIgnoresBlockedStart", {{0, 0}}, {0, 0}, Coords{0, 0}, {{0, 0}}},
        WaveCase{"PathTieGoesUpFirst", {}, {0, 0}, Coords{1, 1}, {{0, 0}, {0, 1}, {1, 1}}},
        WaveCase{"PathFromBlockedStartStillLeaves", {{0, 0}}, {0, 0}, Coords{1, 0}, {{0, 0}, {1, 0}}},
        WaveCase{"PathToBlockedNeighbourIsEmpty", {{0, 1}}, {0, 0}, Coords{0, 1}, {}},
        WaveCase{"PathFromWalledInStartIsEmpty", {{0, 1}, {1, 0}}, {0, 0}, Coords{2, 2}, {}},
        WaveCase{"PathDetoursAroundWall",
                 {{1, 0}},
                 {0, 0},
                 Coords{2, 0},
                 {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}},
        WaveCase{"AreaOfWalledInStartIsStartOnly", {{1, 1}, {1, 2}, {1, 0}, {0, 1}, {2, 1}}, {1, 1}, {}, {{1, 1}}},
        WaveCase{"AreaOfOpenGridIsBreadthFirst",
                 {},
                 {1, 1},
                 {},
                 {{1, 1}, {1, 2}, {1, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}, {0, 0}, {2, 0}}},
        WaveCase{"AreaStopsAtWall", {{1, 0}, {1, 1}, {1, 2}}, {0, 0}, {}, {{0, 0}, {0, 1}, {0, 2}}}),
    tumblor::testing::CaseName());

}  // namespace
