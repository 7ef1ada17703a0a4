// A game killed at any moment keeps what it had saved: a child process plays whole games on a
// real data folder and reports after every turn what the game holds; it is killed with SIGKILL
// at random moments, and after each kill the store must open and hold at least that much.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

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
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      PlayUntilKilled(dataDir.Path(), pipeEnds[1], static_cast<std::uint32_t>(random()));
    }
    close(pipeEnds[1]);
    // At least one turn of this child's is in, then a kill at a random moment after it.
    Held held;
    ASSERT_EQ(read(pipeEnds[0], &held, sizeof held), static_cast<ssize_t>(sizeof held));
    usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
    do {
      reported = held;
      ++turnsReported;
    } while (read(pipeEnds[0], &held, sizeof held) == sizeof held);
    close(pipeEnds[0]);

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
