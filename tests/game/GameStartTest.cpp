/*
 * Starts a game on fresh data and checks, two frames in, that all 35 cells are empty, that the
 * aiming brick waits unseen with the next brick's number, and that no game has been stored.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "progress/UserProgress.h"

using tumblor::testing::GameHarness;

TEST(GameStart, FreshRunShowsAnEmptyBoardWithAHiddenAimingBrick) {
  GameHarness game;
  game.Frames(2);
  auto& controller = game.Controller();
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) EXPECT_EQ(game.NumberAt(x, y), 0);
  // The middle of the five columns, in the top row.
  EXPECT_EQ(controller.currentBrick, (tumblor::Coords{2, 6}));
  ASSERT_TRUE(controller.dummyBrick);
  EXPECT_FALSE(controller.dummyBrick->Owner().ActiveSelf());
  EXPECT_EQ(controller.dummyBrick->Number(), controller.nextBrick->Number());
  EXPECT_EQ(tumblor::UserProgress::Current().CurrentGameId(), "Tumblor_Tap(Clone)");
  // Nothing of the game is stored until a game ends.
  EXPECT_FALSE(game.ctx->Prefs().HasKey("Tumblor_Tap(Clone)"));
}
