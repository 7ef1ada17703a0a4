// A game killed at any moment keeps what it had saved: a child process plays whole games on a
// real data folder and reports after every turn what the game holds; it is killed with SIGKILL
// at random moments, and after each kill the store must open and hold at least that much, and
// the record of the game in progress must replay to exactly the stored board, score and next
// brick. Killed in the middle of a hammer's strike, a swap or a merge chain, the store holds
// exactly what that turn leaves, and the game started again on it shows that and counts nothing
// twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "KilledChild.h"
#include "Play.h"
#include "TempDir.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "progress/AppPathConfig.h"
#include "progress/UserProgress.h"
#include "rules/GameRules.h"
#include "rules/RecordReplay.h"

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

// The game in progress as the store holds it; its record replayed must give exactly its board,
// score and next brick. Empty when all agree (or no game is stored), else what differs.
std::string StoredRecordFault(const platform::Settings& store) {
  const std::string game = store.GetString(kGameId);
  if (game.empty()) return "";
  const auto state = nlohmann::json::parse(game);
  const auto field = state.value("field", std::vector<std::int32_t>{});
  const std::string text = state.value("record", "");
  if (field.empty()) return text.empty() ? "" : "a record stored with no board";
  if (text.empty()) return "a board stored without its record";
  const rules::ReplayResult replay = rules::RecordReplay::Replay(text);
  if (!replay.valid) return "a record that does not replay: " + replay.reason;
  if (replay.board.Field() != field) return "a record that replays to another board";
  if (replay.score != state.value("boardScore", -1)) return "a record that replays to another score";
  const auto replayed = rules::GameRules::Replay(std::get<rules::GameRecord>(rules::GameRecord::FromText(text)));
  if (replayed.game.NextBrick() != state.value("nextBrick", -1)) return "a record that deals another next brick";
  return "";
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
    ASSERT_EQ(StoredRecordFault(platform::Settings(dataDir.Path() / "settings.db", log)), "") << "kill " << round;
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

// ---- Kills in the middle of a turn -----------------------------------------------------------

constexpr int kCells = 5 * 7;

// What one stored turn leaves in the store: the game in progress (an empty board once it is
// over, its record's length, -1 for none) and every count a turn changes.
struct Kept {
  std::array<std::int32_t, kCells> board{};
  std::int32_t score = 0, next = 0, best = 0;
  int moves = -1;
  int merges = 0, rank = 0, coins = 0, hammers = 0, swaps = 0, hammersUsed = 0;
  std::array<int, 6> bigBricks{};  // merges that made 512, 1024 ... 16384
  bool operator==(const Kept&) const = default;
};

struct BigBrick {
  std::int32_t number;
  const char* key;
};
constexpr BigBrick kBigBricks[] = {{512, "Reach512Quest"}, {1024, "R_1024"}, {2048, "R_2048"},
                                   {4096, "R_4096"},       {8192, "R_8192"}, {16384, "R_16384"}};

// The same reading of the disk and of a running game's settings.
Kept Read(const platform::Settings& store) {
  Kept kept;
  kept.merges = store.GetInt("Merge250BlockQuest", 0);
  kept.rank = store.GetInt("RankGlobal", 0);
  kept.hammers = store.GetInt("HammerPower", 2);  // a stock reads 2 before it is first written
  kept.swaps = store.GetInt("SettingPower", 2);
  kept.hammersUsed = store.GetInt("UseHammerQuest", 0);
  for (size_t i = 0; i < std::size(kBigBricks); ++i) kept.bigBricks[i] = store.GetInt(kBigBricks[i].key, 0);
  if (std::string progress = store.GetString("UserProgress"); !progress.empty())
    kept.coins = nlohmann::json::parse(progress).value("coins", 0);
  if (std::string game = store.GetString(kGameId); !game.empty()) {
    const auto state = nlohmann::json::parse(game);
    const auto field = state.value("field", std::vector<std::int32_t>{});
    std::copy_n(field.begin(), std::min(field.size(), kept.board.size()), kept.board.begin());
    kept.score = state.value("boardScore", 0);
    kept.next = state.value("nextBrick", 0);
    kept.best = state.value("topScore", 0);
    auto record = rules::GameRecord::FromText(state.value("record", ""));
    if (auto* decoded = std::get_if<rules::GameRecord>(&record)) kept.moves = static_cast<int>(decoded->moves.size());
  }
  return kept;
}

// What differs between two stores, in words; empty when nothing does.
std::string Differences(const Kept& found, const Kept& due) {
  std::string out;
  auto compare = [&](const char* what, long a, long b) {
    if (a != b) out += std::string(what) + " " + std::to_string(a) + " where " + std::to_string(b) + " was due; ";
  };
  for (int cell = 0; cell < kCells; ++cell) {
    const std::string name = "cell (" + std::to_string(cell / 7) + ", " + std::to_string(cell % 7) + ")";
    compare(name.c_str(), found.board[cell], due.board[cell]);
  }
  compare("score", found.score, due.score);
  compare("next brick", found.next, due.next);
  compare("best", found.best, due.best);
  compare("record moves", found.moves, due.moves);
  compare("Merge250BlockQuest", found.merges, due.merges);
  compare("RankGlobal", found.rank, due.rank);
  compare("coins", found.coins, due.coins);
  compare("HammerPower", found.hammers, due.hammers);
  compare("SettingPower", found.swaps, due.swaps);
  compare("UseHammerQuest", found.hammersUsed, due.hammersUsed);
  for (size_t i = 0; i < std::size(kBigBricks); ++i) compare(kBigBricks[i].key, found.bigBricks[i], due.bigBricks[i]);
  return out;
}

enum class Strike { Hammer, Swap, Chain };
constexpr int kStrikeFrames = 60;   // a tool's strike waits a second before its chain
constexpr int kLongestTurn = 120 * 60;
const char* NameOf(Strike strike) {
  switch (strike) {
    case Strike::Hammer: return "a hammer's strike";
    case Strike::Swap: return "a swap";
    case Strike::Chain: return "a merge chain";
  }
  return "";
}

// Fixed size, so that it crosses the pipe in one piece.
struct TurnReport {
  // 0: the turn is about to be played; 1: the child sleeps inside it, `frames` in; 2: the turn
  // played out left the store other than `after` (what it holds is in `before`), and the
  // child sleeps.
  int asleep = 0;
  int frames = 0;
  int played = 0;  // the rules had taken the move when the child fell asleep
  int busy = 0;    // the board was still playing it out
  Kept before, after;  // the store before the turn and as the turn must leave it
};

// The store once `move` is played on `board`, which holds `before`: the rules' board, score, next
// brick and record, a merge counted once in every counter it raises, and paying its coin (the
// child's boards pay one for every merge), and a tool's price out of its stock or the coins.
Kept After(const Kept& before, const GameController_Tumblor& board, const rules::Move& move) {
  rules::GameRules game = *board.Rules();
  rules::TurnScript script;
  const rules::MoveOutcome outcome = game.Apply(move, &script);
  Kept after = before;
  after.board = {};
  if (!game.IsOver()) std::ranges::copy(game.GetBoard().Field(), after.board.begin());
  after.score = game.Score();
  after.next = game.NextBrick();
  after.best = std::max(before.best, game.Score());
  after.moves = game.IsOver() || !game.Record() ? -1 : static_cast<int>(game.Record()->moves.size());
  for (std::int32_t number : outcome.tally.upgrades) {
    ++after.merges;
    after.rank += number;
    ++after.coins;
    for (size_t i = 0; i < std::size(kBigBricks); ++i) after.bigBricks[i] += number == kBigBricks[i].number;
  }
  if (move.kind == rules::MoveKind::Hammer) {
    ++after.hammersUsed;
    if (before.hammers > 0) --after.hammers;
    else after.coins -= 100;
  } else if (move.kind == rules::MoveKind::Swap) {
    if (before.swaps > 0) --after.swaps;
    else after.coins -= 150;
  }
  return after;
}

// A move for `strike` on the board as it stands, if it allows one: a hammer or a swap on random
// bricks that the stock or the coins pay for, a drop that merges (the one that merges most).
std::optional<rules::Move> StrikeMove(Strike strike, const GameController_Tumblor& board, const Kept& now,
                                      std::mt19937& random) {
  const rules::GameRules& game = *board.Rules();
  std::vector<Coords> bricks;
  for (int cell = 0; cell < kCells; ++cell)
    if (game.GetBoard().At({cell / 7, cell % 7})) bricks.push_back({cell / 7, cell % 7});
  switch (strike) {
    case Strike::Hammer:
      if (bricks.empty() || (now.hammers == 0 && now.coins < 100)) return std::nullopt;
      return rules::Move::Hammer(bricks[random() % bricks.size()]);
    case Strike::Swap: {
      if (bricks.size() < 2 || (now.swaps == 0 && now.coins < 150)) return std::nullopt;
      const size_t first = random() % bricks.size();
      const size_t second = (first + 1 + random() % (bricks.size() - 1)) % bricks.size();
      return rules::Move::Swap(bricks[first], bricks[second]);
    }
    case Strike::Chain: {
      std::optional<rules::Move> best;
      int mostMerges = 0;
      for (int column = 0; column < 5; ++column) {
        rules::GameRules tried = game;
        const rules::MoveOutcome outcome = tried.Apply(game.DropInto(column));
        if (outcome.legal && outcome.tally.merges > mostMerges) {
          best = game.DropInto(column);
          mostMerges = outcome.tally.merges;
        }
      }
      return best;
    }
  }
  return std::nullopt;
}

// The player's hands: a drop by a tap on its column (a top merge on a full one), a tool by its
// button and taps on its bricks.
void Make(Play& play, const rules::Move& move) {
  auto press = [&](const char* button) {
    play.game.ctx->Find(button)->GetComponent<platform::Button>()->Press();
    play.game.Frames(1);
  };
  auto tap = [&](Coords cell) {
    const platform::Vec2 centre = play.Controller().BrickAt(cell)->Rect().WorldPosition();
    play.game.ctx->GetInput().QueuePointer(platform::PointerAction::Down, centre);
    play.game.Pointer(platform::PointerAction::Up, centre);
  };
  switch (move.kind) {
    case rules::MoveKind::Drop: play.game.Drop(move.column); break;
    case rules::MoveKind::Hammer: press("HammerButton"); tap(move.cells[0]); break;
    case rules::MoveKind::Swap: press("SwapButton"); tap(move.cells[0]); tap(move.cells[1]); break;
  }
}

// Plays on from the store, drops into random columns that take the brick, until `strike` can be
// made; reports the turn before each move, makes the strike and sleeps inside it, reporting
// where, until killed: a tool at a random frame of its strike's second, a chain once its first
// merge has shown. A turn played out that leaves the store other than foretold is reported too.
[[noreturn]] void SleepInsideA(Strike strike, const std::filesystem::path& dataDir, int pipe, std::uint32_t seed) {
  std::mt19937 random(seed);
  auto send = [pipe](const TurnReport& report) {
    if (write(pipe, &report, sizeof report) != sizeof report) _exit(1);
  };
  for (;;) {
    Play play({}, static_cast<std::uint32_t>(random()), dataDir);
    auto& board = play.Controller();
    board.SetCoinProbability(1);
    while (!board.IsGameOver()) {
      TurnReport turn;
      turn.before = Read(play.game.ctx->Prefs());
      std::optional<rules::Move> move = StrikeMove(strike, board, turn.before, random);
      const bool striking = move.has_value();
      for (int tries = 0; !move && tries < 100; ++tries) {
        const rules::Move drop = board.Rules()->DropInto(static_cast<int>(random() % 5));
        if (board.Rules()->Check(drop).empty()) move = drop;
      }
      if (!move) _exit(4);
      turn.after = After(turn.before, board, *move);
      send(turn);
      Make(play, *move);
      if (striking) {
        const std::int32_t shownScore = board.gameState->Score();
        const int strikeFrames = static_cast<int>(random() % kStrikeFrames);
        auto asleepYet = [&] {
          return strike == Strike::Chain ? board.gameState->Score() != shownScore || !board.IsBusy()
                                         : turn.frames == strikeFrames;
        };
        for (; !asleepYet() && turn.frames < kLongestTurn; ++turn.frames) play.game.Frames(1);
        turn.asleep = 1;
        turn.played = board.Rules()->MovesMade() > std::max(turn.before.moves, 0);
        turn.busy = board.IsBusy();
        send(turn);
        for (;;) pause();
      }
      if (!play.game.Settle()) _exit(2);
      if (Kept now = Read(play.game.ctx->Prefs()); !(now == turn.after)) {
        turn.asleep = 2;
        turn.before = now;
        send(turn);
        for (;;) pause();
      }
    }
  }
}

TEST(KillDuringPlay, KilledInsideAStrikeASwapOrAChainTheGameComesBackAsTheTurnLeftItCountedOnce) {
  TempDir dataDir("tumblor-kill-strike");
  ASSERT_FALSE(dataDir.Path().empty());
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int midTurn = 0, paidWithCoins = 0;
  for (int round = 0; round < 24; ++round) {
    const Strike strike = static_cast<Strike>(round % 3);
    SCOPED_TRACE(std::string("kill ") + std::to_string(round) + " inside " + NameOf(strike));
    std::string fault;
    auto reports = tumblor::testing::KillAfterARandomPause<TurnReport>(
        [&](int pipe) { SleepInsideA(strike, dataDir.Path(), pipe, static_cast<std::uint32_t>(random())); }, random,
        2000, fault, [](const TurnReport& report) { return report.asleep != 0; });
    ASSERT_TRUE(reports) << fault;
    const TurnReport& last = reports->back();
    ASSERT_NE(last.asleep, 2) << "a turn played out left " << Differences(last.before, last.after);
    ASSERT_EQ(last.asleep, 1);
    ASSERT_TRUE(last.played) << "the frame of the tap that made the move did not play it";
    midTurn += last.busy;
    paidWithCoins += (strike == Strike::Hammer && last.before.hammers == 0) ||
                     (strike == Strike::Swap && last.before.swaps == 0);
    const Kept& due = last.after;

    platform::Log log;
    {
      platform::Settings store(dataDir.Path() / "settings.db", log);
      ASSERT_EQ(Differences(Read(store), due), "") << "as stored";
      ASSERT_EQ(StoredRecordFault(store), "");
    }
    ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // The next start: the same board, score and next brick, its record kept, nothing counted again.
    Play resumed({}, static_cast<std::uint32_t>(random()), dataDir.Path());
    if (due.moves >= 0) {
      for (int cell = 0; cell < kCells; ++cell)
        ASSERT_EQ(resumed.game.NumberAt(cell / 7, cell % 7), due.board[cell]) << "cell " << cell;
      EXPECT_EQ(resumed.Controller().gameState->Score(), due.score);
      EXPECT_EQ(resumed.Controller().nextBrick->Number(), due.next);
      ASSERT_TRUE(resumed.Controller().Rules()->Record());
      EXPECT_EQ(static_cast<int>(resumed.Controller().Rules()->Record()->moves.size()), due.moves);
    } else {
      EXPECT_EQ(resumed.CurrentBoard(), Play::BoardOf({})) << "a game the strike ended starts empty";
    }
    EXPECT_EQ(Differences(Read(resumed.game.ctx->Prefs()), due), "") << "after the next start";
  }
  // The kills fell while the turns were still playing out, and some tools were paid with coins.
  EXPECT_GT(midTurn, 16);
  EXPECT_GT(paidWithCoins, 0);
}

}  // namespace
