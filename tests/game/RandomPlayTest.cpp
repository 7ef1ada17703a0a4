// Whole games of random drops: after every turn the board is settled.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Play.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

// What must hold whenever a turn is over: every brick of the grid is shown and rests on the
// floor or another brick, no two neighbours are equal, the aiming brick waits outside the grid
// and the top-row flags tell the top row.
std::string BoardFault(Play& play) {
  auto& c = play.Controller();
  bool flags[5] = {c.isFirst, c.isSecond, c.isMiddle, c.isThird, c.isForth};
  for (int x = 0; x < 5; ++x) {
    if (flags[x] != (c.BrickAt({x, 6}) != nullptr)) return "flag of column " + std::to_string(x);
    for (int y = 0; y < 7; ++y) {
      NumberedBrick* brick = c.BrickAt({x, y});
      std::string cell = std::to_string(x) + "," + std::to_string(y);
      if (!brick) continue;
      if (brick == c.dummyBrick.Get() && !c.IsGameOver()) return "aiming brick in the grid at " + cell;
      if (!brick->Owner().ActiveSelf()) return "hidden brick at " + cell;
      if (y > 0 && !c.BrickAt({x, y - 1})) return "floating brick at " + cell;
      if (brick->Rect().anchoredPosition != c.GetBrickPosition(Coords{x, y})) return "brick off its cell at " + cell;
      for (Coords n : c.GetAdjacentCoords({x, y}))
        if (NumberedBrick* other = c.BrickAt(n); other && other->Number() == brick->Number())
          return "unmerged pair at " + cell;
    }
  }
  return "";
}

TEST(RandomPlay, EveryTurnEndsOnASettledBoardUntilTheGameIsOver) {
  for (std::uint32_t seed : {11u, 12u, 13u}) {
    Play play({}, seed);
    std::mt19937 columns(seed);
    auto& c = play.Controller();
    int turns = 0;
    while (!c.IsGameOver() && turns < 400) {
      int scoreBefore = c.gameState->Score();
      int rankBefore = play.Setting("RankGlobal");
      int column = static_cast<int>(columns() % 5);
      play.Touch(column);
      play.Release(column);
      ASSERT_TRUE(play.game.Settle()) << "seed " << seed << " turn " << turns;
      ++turns;
      ASSERT_EQ(BoardFault(play), "") << "seed " << seed << " turn " << turns;
      EXPECT_EQ(c.gameState->Score() - scoreBefore, play.Setting("RankGlobal") - rankBefore);
    }
    EXPECT_TRUE(c.IsGameOver()) << "seed " << seed << " still going after " << turns << " turns";
  }
}

}  // namespace
