// The path-move mode in the running game, reached through the menu's Modes entry: the turn
// guard, merge sizes and factors, numbers that would overflow, and a controller destroyed in
// the middle of its turn.
#include <gtest/gtest.h>

#include <limits>

#include "game/GameController.h"
#include "game/GameSelector.h"
#include "game/NumberedBrick.h"
#include "game/PlayArea.h"
#include "progress/UserProgress.h"
#include "ui/MenuGame.h"

namespace {

using tumblor::Coords;
using tumblor::GameController;
using tumblor::testing::MenuGame;

class PathMoveTest : public testing::Test {
 protected:
  PathMoveTest() {
    game.Press("Menu");
    game.Press("Modes");
    game.game.Frames(2);
    // An empty board to set up on.
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) Mode().PlaceBrick({x, y}, 0);
  }

  GameController& Mode() { return *tumblor::StateDump::PathMove(game.Ctx()); }
  int NumberAt(Coords cell) {
    auto* brick = Mode().BrickAt(cell);
    return brick ? brick->Number() : 0;
  }
  void Move(Coords from, Coords to) {
    Mode().OnNumberedBrickClick(*Mode().BrickAt(from));
    Mode().OnEmptyBrickClick(to);
  }
  void Settle() {
    for (int frame = 0; frame < 600 && Mode().isAnimating && !Mode().IsGameOver(); ++frame) game.game.Frames(1);
  }
  // Three bricks with `number` around (1, 1), a fourth at (4, 4) ready to complete the group.
  void GroupAroundOneOne(int number) {
    for (Coords cell : {Coords{0, 1}, Coords{2, 1}, Coords{1, 0}, Coords{4, 4}}) Mode().PlaceBrick(cell, number);
  }

  MenuGame game;
};

TEST_F(PathMoveTest, TheModeIsNamedAfterItsPresetAndIsTheCurrentGameAndPlayArea) {
  EXPECT_EQ(Mode().GameId(), "Garden");
  EXPECT_EQ(tumblor::PlayArea::Find(game.Ctx()), static_cast<tumblor::PlayArea*>(&Mode()));
  EXPECT_EQ(tumblor::UserProgress::Current().CurrentGameId(), "Garden");
  EXPECT_EQ(Mode().MergeSize(), 4);
}

TEST_F(PathMoveTest, ClicksWaitFromTheStartOfAMoveUntilTheWholeTurnIsOver) {
  Mode().PlaceBrick({0, 0}, 2);
  Mode().PlaceBrick({4, 4}, 16);
  Move({0, 0}, {2, 2});
  ASSERT_TRUE(Mode().isAnimating) << "the travel itself already blocks";
  int frames = 0;
  while (Mode().isAnimating && frames++ < 600) {
    Mode().OnNumberedBrickClick(*Mode().BrickAt({4, 4}));
    ASSERT_FALSE(Mode().currentBrick) << "a click landed mid-turn, frame " << frames;
    game.game.Frames(1);
  }
  EXPECT_EQ(NumberAt({2, 2}), 2);
  Mode().OnNumberedBrickClick(*Mode().BrickAt({4, 4}));
  EXPECT_TRUE(Mode().currentBrick) << "after the turn the board takes clicks again";
}

TEST_F(PathMoveTest, FiveEqualBricksMakeOneOfFourTimesTheNumber) {
  GroupAroundOneOne(2);
  Mode().PlaceBrick({0, 0}, 2);
  Move({4, 4}, {1, 1});
  Settle();
  EXPECT_EQ(NumberAt({1, 1}), 8);
  EXPECT_EQ(Mode().gameState->Score(), 8);
  for (Coords cell : {Coords{0, 1}, Coords{2, 1}, Coords{1, 0}, Coords{0, 0}}) EXPECT_EQ(NumberAt(cell), 0);
}

TEST_F(PathMoveTest, AMergedBrickThatCompletesAnotherGroupMergesAgain) {
  // 2s in an L around (1, 1), open to the right; 8s above it.
  for (Coords cell : {Coords{0, 1}, Coords{0, 0}, Coords{1, 0}, Coords{4, 4}}) Mode().PlaceBrick(cell, 2);
  for (Coords cell : {Coords{1, 2}, Coords{1, 3}, Coords{2, 2}}) Mode().PlaceBrick(cell, 8);
  Move({4, 4}, {1, 1});
  Settle();
  EXPECT_EQ(NumberAt({1, 1}), 32) << "2s make an 8 beside four 8s, which make a 32";
  EXPECT_EQ(Mode().gameState->Score(), 8 + 32);
}

TEST_F(PathMoveTest, AGroupSizeBelowTwoCountsAsTwo) {
  for (int size : {1, 0, -3}) {
    SCOPED_TRACE(size);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) Mode().PlaceBrick({x, y}, 0);
    Mode().bricksToMerge = size;
    Mode().PlaceBrick({0, 0}, 4);
    Mode().PlaceBrick({4, 4}, 4);
    Move({4, 4}, {0, 1});
    Settle();
    EXPECT_EQ(NumberAt({0, 1}), 8) << "a pair merges, doubling";
    EXPECT_EQ(NumberAt({0, 0}), 0);
  }
}

TEST_F(PathMoveTest, MergedNumbersTheScoreAndTheCoinsStopAtTheLargestValue) {
  constexpr int kLargest = std::numeric_limits<std::int32_t>::max();
  GroupAroundOneOne(1 << 29);
  Mode().gameState->SetScore(kLargest - 10);
  Mode().SetCoinProbability(1);  // the merge pays its coin
  tumblor::UserProgress::Current().SetCoins(kLargest);
  Move({4, 4}, {1, 1});
  Settle();
  EXPECT_EQ(NumberAt({1, 1}), kLargest);
  EXPECT_EQ(Mode().gameState->Score(), kLargest);
  EXPECT_EQ(Mode().gameState->TopScore(), kLargest);
  EXPECT_EQ(tumblor::UserProgress::Current().Coins(), kLargest);
}

// The controller alone goes, its bricks stay: their moves and animations still finish and
// call back, and none of those calls may reach the dead controller.
TEST_F(PathMoveTest, NothingOfATurnRunsOnceItsControllerIsGone) {
  GroupAroundOneOne(8);
  Move({4, 4}, {1, 1});
  game.game.Frames(3);
  ASSERT_TRUE(Mode().isAnimating);
  auto state = Mode().gameState;
  game.Ctx().Destroy(&Mode());
  game.game.Frames(120);
  EXPECT_EQ(state->Score(), 0) << "the interrupted merge never scored";
  EXPECT_FALSE(game.Ctx().Prefs().HasKey("Garden")) << "and never saved";
}

}  // namespace
