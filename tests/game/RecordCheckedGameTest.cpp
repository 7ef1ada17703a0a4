// A sample of the determinism table (bench/determinism/, `make determinism`): random games
// played through the real scene, every turn checked against the rules' replay of its record.
#include <gtest/gtest.h>

#include "game/RecordCheckedGame.h"

using tumblor::testing::CheckedGameReport;
using tumblor::testing::RecordCheckedGame;

TEST(RecordCheckedGame, FiftyRandomGamesShowWhatTheirRecordsReplayTo) {
  CheckedGameReport all;
  int startNumbers = 0, soundOff = 0, adsShown = 0, ended = 0;
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    const CheckedGameReport game = RecordCheckedGame::Play(seed);
    ASSERT_EQ(game.mismatch, "");
    all.turns += game.turns;
    all.topMerges += game.topMerges;
    all.hammers += game.hammers;
    all.swaps += game.swaps;
    startNumbers += game.startNumber != 0;
    soundOff += !game.sound;
    adsShown += game.adsShown;
    ended += game.ended;
  }
  // The sample reached every kind of move and setting, so that a drift in any of them shows.
  EXPECT_GT(all.topMerges, 0);
  EXPECT_GT(all.hammers, 0);
  EXPECT_GT(all.swaps, 0);
  EXPECT_GT(startNumbers, 0);
  EXPECT_GT(soundOff, 0);
  EXPECT_GT(adsShown, 0);
  EXPECT_LT(adsShown, 50);
  EXPECT_EQ(ended, 50) << "every game played to its end";
}
