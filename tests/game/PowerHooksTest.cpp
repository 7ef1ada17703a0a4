// What the power-ups may do to the main board: take a brick out, exchange two, hold the turn,
// and let the board settle afterwards.
#include <gtest/gtest.h>

#include "Play.h"
#include "game/PowerHooks.h"
#include "rules/Move.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

// Column 1 holds 2, 4 and 8 from the floor up, so taking out the 2 lowers the other two by one row
// and starts a chain of two merges.
TEST(PowerHooks, ARemovedBrickLetsTheOnesAboveFallAndMerge) {
  Play play;
  play.Place({{0, 0, 4}, {1, 0, 2}, {1, 1, 4}, {1, 2, 8}});
  PowerHooks& powers = play.Controller().Powers();
  ASSERT_TRUE(powers.AtRest());

  ASSERT_TRUE(powers.Play(rules::Move::Hammer({1, 0}), [] { return true; }));
  powers.HoldInput();
  powers.RemoveBrick({1, 0});
  EXPECT_EQ(powers.BrickAt({1, 0}), nullptr);
  // Counts the callback's runs: it must come once for the whole chain, not once for each merge.
  int still = 0;
  powers.Settle([&] {
    ++still;
    powers.ReleaseInput();
  });
  EXPECT_FALSE(powers.AtRest());
  ASSERT_TRUE(play.game.Settle());

  EXPECT_EQ(still, 1);
  // The 4 fell beside the other 4 and became 8, which met the 8 that fell onto it.
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{1, 0, 16}}));
  EXPECT_EQ(play.Controller().gameState->Score(), 8 + 16);
  EXPECT_TRUE(powers.AtRest());
}

// The row 8, 2, 8 becomes 2, 8, 8, and the equal pair merges into a 16 in cell (1, 0), where the
// swap put its 8.
TEST(PowerHooks, SwappedBricksMergeAroundTheirNewCells) {
  Play play;
  play.Place({{0, 0, 8}, {1, 0, 2}, {2, 0, 8}});
  PowerHooks& powers = play.Controller().Powers();
  // Taken before the swap, so that CellOf can be asked about the same two bricks afterwards.
  NumberedBrick* eight = powers.BrickAt({0, 0});
  NumberedBrick* two = powers.BrickAt({1, 0});

  ASSERT_TRUE(powers.Play(rules::Move::Swap({0, 0}, {1, 0}), [] { return true; }));
  powers.HoldInput();
  powers.SwapBricks({0, 0}, {1, 0});
  EXPECT_EQ(powers.CellOf(*eight), (Coords{1, 0}));
  EXPECT_EQ(powers.CellOf(*two), (Coords{0, 0}));
  powers.Settle([&] { powers.ReleaseInput(); });
  ASSERT_TRUE(play.game.Settle());

  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 2}, {1, 0, 16}}));
  EXPECT_EQ(powers.CellOf(*two), (Coords{0, 0}));
  EXPECT_EQ(powers.CellOf(*play.Controller().dummyBrick), std::nullopt) << "the aiming brick is off the board";
}

TEST(PowerHooks, HeldInputStopsTheTurnAndAFinishedGameStaysClosed) {
  Play play;
  PowerHooks& powers = play.Controller().Powers();
  powers.HoldInput();
  play.game.Drop(0);
  play.game.Frames(30);
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({})) << "nothing dropped while held";

  powers.ReleaseInput();
  ASSERT_TRUE(play.DropNumber(0, 2));
  EXPECT_EQ(play.game.NumberAt(0, 0), 2);

  // The dropped 2 lands in (2, 6) between 32 and 128 and on top of a 16, so nothing merges and the
  // full board ends the game.
  play.Place(Play::AllButOneTopCell());
  ASSERT_TRUE(play.DropNumber(2, 2));
  ASSERT_TRUE(play.Controller().IsGameOver());
  // Releasing input ends a hold but must not reopen a finished game, so the board stays busy.
  powers.ReleaseInput();
  EXPECT_FALSE(powers.AtRest());
  EXPECT_TRUE(play.Controller().IsBusy());
}

}  // namespace
