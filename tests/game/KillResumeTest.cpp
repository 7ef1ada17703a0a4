// A game killed at any moment comes back as the player last saw it: a child process plays on a
// real data folder and reports the board before every drop and after every turn; it is killed
// with SIGKILL at random moments, and the board the store then holds must be one the game
// showed, the one before the turn in flight or the one that turn made, with its score, and no
// counter may have gone back. The next child must start on exactly that board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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
constexpr int kColumns = 5, kRows = 7;
using Cells = std::array<int, kColumns * kRows>;  // x * rows + y, as the game state stores them

// Fixed size, so that it crosses the pipe in one piece.
struct Report {
  int afterTurn = 0;  // 0: about to drop `number` into `column`; 1: the turn is over
  Cells board{};
  int number = 0, column = 0, score = 0, best = 0;
  int rank = 0, merges = 0, coins = 0;
};

Cells BoardOf(Play& play) {
  Cells cells{};
  if (play.Controller().IsGameOver()) return cells;  // a finished game leaves no board behind
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y) cells[x * kRows + y] = play.game.NumberAt(x, y);
  return cells;
}

Report Snapshot(Play& play, int afterTurn) {
  auto& state = *play.Controller().gameState;
  Report report;
  report.afterTurn = afterTurn;
  report.board = BoardOf(play);
  report.number = play.Controller().nextBrick->Number();
  report.score = play.Controller().IsGameOver() ? 0 : state.Score();
  report.best = state.TopScore();
  report.rank = play.Setting("RankGlobal");
  report.merges = play.Setting("Merge250BlockQuest");
  report.coins = UserProgress::Current().Coins();
  return report;
}

void Send(int pipe, const Report& report) {
  if (write(pipe, &report, sizeof report) != sizeof report) _exit(1);
}

// Plays on from whatever the store holds, game after game, until killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dataDir, int pipe, std::uint32_t seed) {
  std::mt19937 random(seed);
  for (;;) {
    Play play({}, static_cast<std::uint32_t>(random()), dataDir);
    while (!play.Controller().IsGameOver()) {
      Report before = Snapshot(play, 0);
      before.column = static_cast<int>(random() % kColumns);
      Send(pipe, before);
      play.Touch(before.column);
      play.Release(before.column);
      if (!play.game.Settle()) _exit(2);
      Send(pipe, Snapshot(play, 1));
    }
  }
}

// What the store holds for the next start.
struct Stored {
  Cells board{};
  int score = 0, best = 0, rank = 0, merges = 0, coins = 0;
};

Stored ReadStore(const std::filesystem::path& dataDir, platform::Log& log) {
  platform::Settings store(dataDir / "settings.db", log);
  Stored stored;
  stored.rank = store.GetInt("RankGlobal", 0);
  stored.merges = store.GetInt("Merge250BlockQuest", 0);
  if (std::string progress = store.GetString("UserProgress"); !progress.empty())
    stored.coins = nlohmann::json::parse(progress).value("coins", 0);
  if (std::string game = store.GetString(kGameId); !game.empty()) {
    auto state = nlohmann::json::parse(game);
    stored.best = state.value("topScore", 0);
    auto field = state.value("field", std::vector<int>{});
    if (!field.empty()) {
      std::copy_n(field.begin(), std::min(field.size(), stored.board.size()), stored.board.begin());
      stored.score = state.value("boardScore", 0);
    }
  }
  return stored;
}

// The turn `before` was about to play, played out from its board in a game of its own: the
// board and score it stores at its end.
std::pair<Cells, int> PlayedOut(const Report& before) {
  nlohmann::json state = {{"score", before.score},
                          {"topScore", before.best},
                          {"field", before.board},
                          {"nextBrick", before.number},
                          {"boardScore", before.score}};
  Play play([&](platform::Context& ctx) { ctx.Prefs().SetString(kGameId, state.dump()); });
  play.Touch(before.column);
  play.Release(before.column);
  play.game.Settle();
  return {BoardOf(play), play.Controller().IsGameOver() ? 0 : play.Controller().gameState->Score()};
}

TEST(KillDuringPlay, TheBoardThatComesBackIsOneTheGameShowedAndNoCounterGoesBack) {
  TempDir dataDir("tumblor-kill-resume");
  ASSERT_FALSE(dataDir.Path().empty());
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  Stored kept;  // what the store held after the last kill; a new folder holds an empty board
  int midTurn = 0, turnsDone = 0, resumedBoards = 0;
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::string fault;
    auto reports = tumblor::testing::KillAfterARandomPause<Report>(
        [&](int pipe) { PlayUntilKilled(dataDir.Path(), pipe, static_cast<std::uint32_t>(random())); }, random, 40000,
        fault);
    ASSERT_TRUE(reports) << fault;
    // The game started on the board the store held.
    ASSERT_EQ(reports->front().afterTurn, 0);
    ASSERT_EQ(reports->front().board, kept.board);
    ASSERT_EQ(reports->front().score, kept.score);
    resumedBoards += kept.board != Cells{};

    platform::Log log;
    Stored stored = ReadStore(dataDir.Path(), log);
    ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    const Report& last = reports->back();
    if (last.afterTurn) {
      EXPECT_EQ(stored.board, last.board);
      EXPECT_EQ(stored.score, last.score);
    } else if (stored.board != last.board || stored.score != last.score) {
      // Killed after the turn in flight stored its end, before it was reported.
      auto [board, score] = PlayedOut(last);
      EXPECT_EQ(stored.board, board);
      EXPECT_EQ(stored.score, score);
      ++midTurn;
    }
    EXPECT_GE(stored.best, last.best);
    EXPECT_GE(stored.rank, last.rank);
    EXPECT_GE(stored.merges, last.merges);
    EXPECT_GE(stored.coins, last.coins);
    EXPECT_GE(stored.rank, kept.rank) << "a counter went back";
    EXPECT_GE(stored.best, kept.best) << "the best went back";
    turnsDone += static_cast<int>(std::count_if(reports->begin(), reports->end(), [](const Report& r) { return r.afterTurn; }));
    kept = stored;
    if (::testing::Test::HasFailure()) break;
  }
  // The kills fell often enough on boards worth resuming for the check to mean something.
  EXPECT_GT(resumedBoards, 20);
  EXPECT_GT(turnsDone, 200);
  RecordProperty("turns stored mid-report", midTurn);
}

}  // namespace
