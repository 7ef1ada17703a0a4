// A game killed at any moment keeps what it had saved: a child process plays whole games on a
// real data folder and reports after every turn what the game holds; it is killed with SIGKILL
// at random moments, and after each kill the store must open and hold at least that much.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "KilledChild.h"
#include "Play.h"
#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::Play;
using tumblor::testing::TempDir;

namespace {

constexpr const char* kGameId = "Tumblor_Tap(Clone)";

// What the game holds once a turn is over; every member only ever grows.
struct Held {
  int rank = 0;
  int merges = 0;
  int coins = 0;
  int best = 0;
};

// Plays whole games, one after another, reporting after each settled turn, until killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dataDir, int report, std::uint32_t seed) {
  std::mt19937 random(seed);
  for (;;) {
    Play play({}, static_cast<std::uint32_t>(random()), dataDir);
    auto& controller = play.Controller();
    while (!controller.IsGameOver()) {
      int column = static_cast<int>(random() % 5);
      play.Touch(column);
      play.Release(column);
      if (!play.game.Settle()) _exit(2);
      Held held{play.Setting("RankGlobal"), play.Setting("Merge250BlockQuest"), UserProgress::Current().Coins(),
                controller.gameState->TopScore()};
      if (write(report, &held, sizeof held) != sizeof held) _exit(1);
    }
  }
}

// The store as the next start finds it.
Held Stored(const std::filesystem::path& dataDir, platform::Log& log) {
  platform::Settings store(dataDir / "settings.db", log);
  Held stored{store.GetInt("RankGlobal", 0), store.GetInt("Merge250BlockQuest", 0), 0, 0};
  std::string progress = store.GetString("UserProgress");
  if (!progress.empty()) stored.coins = nlohmann::json::parse(progress).value("coins", 0);
  std::string game = store.GetString(kGameId);
  if (!game.empty()) stored.best = nlohmann::json::parse(game).value("topScore", 0);
  return stored;
}

TEST(KillDuringPlay, TheStoreOpensAndNoCounterOrBestFallsBelowWhatWasReported) {
  TempDir dataDir("tumblor-kill");
  ASSERT_FALSE(dataDir.Path().empty());
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  Held reported;
  int turnsReported = 0;
  for (int round = 0; round < 30; ++round) {
    std::string fault;
    auto turns = tumblor::testing::KillAfterARandomPause<Held>(
        [&](int report) { PlayUntilKilled(dataDir.Path(), report, static_cast<std::uint32_t>(random())); }, random,
        40000, fault);
    ASSERT_TRUE(turns) << fault;
    reported = turns->back();
    turnsReported += static_cast<int>(turns->size());

    platform::Log log;
    Held stored = Stored(dataDir.Path(), log);
    ASSERT_TRUE(log.Lines().empty()) << "kill " << round << ": " << log.Lines().front().text;
    EXPECT_GE(stored.rank, reported.rank) << "kill " << round;
    EXPECT_GE(stored.merges, reported.merges) << "kill " << round;
    EXPECT_GE(stored.coins, reported.coins) << "kill " << round;
    ASSERT_GE(stored.best, reported.best) << "kill " << round;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("settings.db.broken")) << entry.path();
  // The children got far enough for the check to mean something.
  EXPECT_GT(reported.best, 0);
  EXPECT_GE(turnsReported, 30);
}

}  // namespace
