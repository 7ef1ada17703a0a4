// The storage interface on both stores, SQLite and PostgreSQL: boards, the rows around a
// player, ranks under concurrent games, idempotency by game id, pruning, and the schema's
// migrations, a failed one leaving it as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "TempDir.h"
#include "TestStore.h"
#include "server/LeaderboardWindow.h"
#include "server/PgStorage.h"
#include "server/ScoreBand.h"
#include "server/SqliteStorage.h"
#include "server/WriteQueue.h"

using namespace tumblor::server;
using tumblor::testing::StoreKind;
using tumblor::testing::TempDir;
using tumblor::testing::TestStore;

namespace {

constexpr std::int64_t kMonday = 1793664000;  // 2026-11-02 00:00 UTC, week 45
// kMonday is a whole multiple of this, so kMonday + n * kDay is the first second of a UTC day, and
// adding an hour stays within that day.
constexpr std::int64_t kDay = 86400;

// Runs each test below once per store. gtest builds a new fixture for every run, and the tests
// compare whole boards, so they count on a store with no rows from another test. The member order
// matters: the folder comes first, the store is made in it, the storage is opened from the store,
// and the reference binds to that storage.
class Boards : public ::testing::TestWithParam<StoreKind> {
 protected:
  TempDir data{"server-storage"};
  TestStore store{GetParam(), data.Path()};
  std::unique_ptr<Storage> opened = store.Open();
  Storage& storage = *opened;

  std::int64_t Player(const char* name = nullptr) {
    // Each player gets the hash of a new secret, so helpers can create any number of them without
    // two sharing one.
    const std::int64_t id = storage.CreatePlayer(Secrets::Sha256(Secrets::NewSecret()), kMonday);
    if (name) storage.SetName(id, name);
    return id;
  }
  // Submits one game, filling in what the caller leaves out. Tests about boards pass only player,
  // score and time; the test of game ids passes the id and record too, to repeat or contradict an
  // earlier game.
  SubmitOutcome Game(std::int64_t player, std::int32_t score, std::int64_t at, std::string id = "",
                     std::string record = "") {
    // Starting from 100000000000 keeps the last group at twelve digits: the first id ends in
    // 100000000001.
    if (id.empty()) id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + ++games_);
    if (record.empty()) record = "record of " + id;
    return storage.Submit({id, player, 0, score, 10, 2, 64, record, at, std::nullopt});
  }
  // (player, score) of a board's rows, ranks checked to run 1, 2, ...
  std::vector<std::pair<std::int64_t, std::int32_t>> Rows(const std::string& key, int limit = 100) {
    // EXPECT is used in here because gtest's ASSERT macros return without a value and so only
    // compile in void functions.
    std::vector<std::pair<std::int64_t, std::int32_t>> rows;
    for (const BoardRow& row : storage.ReadBoard(0, key, limit, std::nullopt).top) {
      // The row is not yet added, so size() + 1 is its expected rank. Equal scores still get
      // different ranks, 2 and 3 for two players tied behind the first.
      EXPECT_EQ(row.rank, static_cast<std::int64_t>(rows.size()) + 1);
      rows.emplace_back(row.playerId, row.score);
    }
    return rows;
  }

 private:
  // Atomic because four writer threads call Game at once in the rank test; a number given out
  // twice would make two different games share an id, and the second would not be stored.
  std::atomic<int> games_{0};
};

using RowList = std::vector<std::pair<std::int64_t, std::int32_t>>;

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, Boards, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         tumblor::testing::StoreName);

TEST_P(Boards, EachPlayersBestOfTheWindowItWasSubmittedIn) {
  const std::int64_t ann = Player("Ann"), bob = Player(), cy = Player();
  Game(ann, 100, kMonday + 3600);
  Game(ann, 50, kMonday + kDay);      // Tuesday: lower, so the week keeps Monday's
  Game(bob, 100, kMonday + kDay + 1);  // ties with Ann, who was first
  Game(cy, 300, kMonday + 7 * kDay);   // next week
  const auto key = [](Window window, std::int64_t at) { return LeaderboardWindow::KeyAt(window, at); };
  EXPECT_EQ(Rows("all"), (RowList{{cy, 300}, {ann, 100}, {bob, 100}}));
  EXPECT_EQ(Rows(key(Window::Week, kMonday)), (RowList{{ann, 100}, {bob, 100}}));
  EXPECT_EQ(Rows(key(Window::Day, kMonday)), (RowList{{ann, 100}}));
  // Each window keeps its own best: Ann's 50 counts on this day although her 100 from the day
  // before holds her row for the week.
  EXPECT_EQ(Rows(key(Window::Day, kMonday + kDay)), (RowList{{bob, 100}, {ann, 50}}));
  EXPECT_EQ(Rows(key(Window::Week, kMonday + 7 * kDay)), (RowList{{cy, 300}}));
  EXPECT_EQ(Rows("2026-11-09"), RowList{}) << "a day without games";
  // Until now Bob stood third, behind Ann on the tie; one point more moves him past her, and his
  // old row must not remain beside the new one.
  Game(bob, 101, kMonday + 2 * kDay);  // a better game takes the row's place
  EXPECT_EQ(Rows("all"), (RowList{{cy, 300}, {bob, 101}, {ann, 100}}));
  EXPECT_EQ(storage.ReadBoard(0, "all", 10, std::nullopt).top[2].name, "Ann");
  EXPECT_EQ(Rows("all", 1), (RowList{{cy, 300}}));
}

TEST_P(Boards, AroundAPlayerFiveRowsEachSideWhereThereAreThat) {
  std::vector<std::int64_t> players;  // best first: scores 200, 190, ..., 10
  for (int i = 0; i < 20; ++i) players.push_back(Player());
  // Scores all differ, so players[i] has rank i + 1, which the checks below rely on.
  for (int i = 0; i < 20; ++i) Game(players[i], 200 - 10 * i, kMonday);
  // Expected windows, cut off at the ends of the 20 rows: index 9 is rank 10 and sees ranks 5 to
  // 15, 11 rows; index 0 sees 1 to 6; index 19 is rank 20 and sees 15 to 20; index 3 is rank 4 and
  // sees 1 to 9.
  struct Case {
    int index;
    std::int64_t firstRank;
    size_t rows;
  } cases[] = {{9, 5, 11}, {0, 1, 6}, {19, 15, 6}, {3, 1, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The limit of 3 bounds only the top rows; the rows around the player come in full whatever
    // the limit.
    const BoardPage page = storage.ReadBoard(0, "all", 3, players[c.index]);
    EXPECT_EQ(page.top.size(), 3u);
    ASSERT_TRUE(page.me);
    EXPECT_EQ(page.me->rank, c.index + 1);
    EXPECT_EQ(page.me->playerId, players[c.index]);
    ASSERT_EQ(page.around.size(), c.rows);
    for (size_t i = 0; i < page.around.size(); ++i) {
      EXPECT_EQ(page.around[i].rank, c.firstRank + static_cast<std::int64_t>(i));
      EXPECT_EQ(page.around[i].playerId, players[page.around[i].rank - 1]);
    }
  }
  // A player without a game has no row, so there is neither a rank nor neighbours, even on a board
  // with 20 others.
  const std::int64_t absent = Player();
  EXPECT_FALSE(storage.ReadBoard(0, "all", 3, absent).me);
  EXPECT_TRUE(storage.ReadBoard(0, "all", 3, absent).around.empty());
}

// Ranks against the truth: boards read while games arrive from four threads (on SQLite its
// rank index loaded and evicted, as more days are read than it keeps; on PostgreSQL the score
// bands, scores spread over several octaves so that bands hold many), then every player's
// rank on each board.
TEST_P(Boards, RanksStayTrueAsGamesArriveAroundTheLoadsOfTheirBoards) {
  std::vector<std::int64_t> players;
  for (int i = 0; i < 40; ++i) players.push_back(Player());
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    // w is captured by value because the loop goes on changing it while the thread runs. It also
    // seeds the thread's generator, so each writer's games repeat from run to run, though their
    // interleaving does not.
    writers.emplace_back([&, w] {
      std::mt19937 random(w);
      for (int i = 0; i < 150; ++i)
        Game(players[random() % players.size()], static_cast<std::int32_t>(random() % 20000),
             kMonday + (random() % 12) * kDay);
    });
  }
  std::mt19937 random(99);
  for (int i = 0; i < 300; ++i) {
    // Two reads in three go to the all-time board, the third to one of the twelve days being
    // written.
    const std::string key = i % 3 ? "all" : LeaderboardWindow::KeyAt(Window::Day, kMonday + (random() % 12) * kDay);
    // The answer is not checked, as the right rank changes while games arrive; the read is there
    // to run alongside the writes.
    storage.ReadBoard(0, key, 1, players[random() % players.size()]);
  }
  // The comparison starts only after the last write, so the board cannot change between reading
  // the truth and reading each rank.
  for (std::thread& writer : writers) writer.join();
  std::vector<std::string> keys = {"all", LeaderboardWindow::KeyAt(Window::Week, kMonday),
                                   LeaderboardWindow::KeyAt(Window::Week, kMonday + 7 * kDay)};
  for (int day = 0; day < 12; ++day) keys.push_back(LeaderboardWindow::KeyAt(Window::Day, kMonday + day * kDay));
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    // The limit of 100 exceeds the 40 players, so this is the whole board, with ranks that follow
    // from its order. Below, each rank is asked for by player instead, and the two must agree.
    const std::vector<BoardRow> truth = storage.ReadBoard(0, key, 100, std::nullopt).top;
    for (const BoardRow& row : truth) {
      const BoardPage page = storage.ReadBoard(0, key, 1, row.playerId);
      ASSERT_TRUE(page.me);
      EXPECT_EQ(page.me->rank, row.rank);
    }
  }
}

TEST_P(Boards, AGameIdHoldsOneGame) {
  const std::int64_t ann = Player(), bob = Player();
  const std::string id = "6f1c3a5e-0000-4000-8000-000000000001";
  const SubmitOutcome first = Game(ann, 80, kMonday, id, "the record");
  EXPECT_EQ(first.status, SubmitStatus::Stored);
  // Same player, score and record but a day later: the time does not make it another game, and the
  // stored time comes back.
  const SubmitOutcome again = Game(ann, 80, kMonday + kDay, id, "the record");
  EXPECT_EQ(again.status, SubmitStatus::Duplicate);
  EXPECT_EQ(again.game.submittedAt, kMonday) << "the stored game, as first answered";
  // A conflict must leave no trace: neither this 90 nor Bob's attempt may show on the board
  // checked below.
  EXPECT_EQ(Game(ann, 90, kMonday, id, "another record").status, SubmitStatus::Conflict);
  EXPECT_EQ(Game(bob, 80, kMonday, id, "the record").status, SubmitStatus::Conflict);
  EXPECT_EQ(Rows("all"), (RowList{{ann, 80}}));
  EXPECT_EQ(storage.FindGame(id)->record, "the record");
}

// Pruning as of a Wednesday: the boards of ended days and weeks go, and the games on no board
// (no player's best of all time, submitted before this week); the all-time board with its
// games, and this week's games, stay.
TEST_P(Boards, PruningKeepsTheAllTimeBoardAndThisWeeksGames) {
  const std::int64_t ann = Player(), bob = Player();
  const std::int64_t thisWeek = kMonday + 7 * kDay, wednesday = thisWeek + 2 * kDay;
  const std::string annBest = Game(ann, 500, kMonday).game.gameId;
  const std::string annOld = Game(ann, 100, kMonday + kDay).game.gameId;
  const std::string bobBest = Game(bob, 300, kMonday + 2 * kDay).game.gameId;
  const std::string annTuesday = Game(ann, 50, thisWeek + kDay).game.gameId;
  const std::string bobToday = Game(bob, 10, wednesday).game.gameId;
  // Taken before pruning, to compare with the board afterwards.
  const RowList allTime = Rows("all");
  const auto key = [](Window window, std::int64_t at) { return LeaderboardWindow::KeyAt(window, at); };

  const PruneReport pruned = storage.Prune(wednesday + 3600);
  // Only Ann's 100 goes: it is below her 500 and from the earlier week. Her 50 and Bob's 10 are no
  // all-time bests either, but belong to the current week.
  EXPECT_EQ(pruned.games, 1);
  // Traced: Ann's and Bob's rows on the earlier week's board make two; Ann's two days and Bob's
  // one in that week, with Ann's 50 of yesterday, make four more.
  EXPECT_EQ(pruned.boardRows, 6) << "last week's two rows and the rows of four ended days";
  EXPECT_FALSE(storage.FindGame(annOld));
  for (const std::string& id : {annBest, bobBest, annTuesday, bobToday}) EXPECT_TRUE(storage.FindGame(id)) << id;
  EXPECT_EQ(Rows("all"), allTime);
  // Asks for the rank by player as well, since it must still be right after rows and games were
  // removed.
  EXPECT_EQ(storage.ReadBoard(0, "all", 1, bob).me->rank, 2);
  EXPECT_EQ(Rows(key(Window::Week, kMonday)), RowList{});
  EXPECT_EQ(Rows(key(Window::Day, kMonday)), RowList{});
  EXPECT_EQ(Rows(key(Window::Day, thisWeek + kDay)), RowList{}) << "yesterday has ended";
  EXPECT_EQ(Rows(key(Window::Week, thisWeek)), (RowList{{ann, 50}, {bob, 10}}));
  EXPECT_EQ(Rows(key(Window::Day, wednesday)), (RowList{{bob, 10}}));
  EXPECT_EQ(storage.ReadBoard(0, key(Window::Week, thisWeek), 1, bob).me->rank, 2);
  // An hour later on the same day no further window has ended, so a repeated run finds nothing to
  // do.
  const PruneReport again = storage.Prune(wednesday + 7200);
  EXPECT_EQ(again.games, 0);
  EXPECT_EQ(again.boardRows, 0);
}

// A step that fails half-way (its first table made, then an error) leaves the schema as the
// step before left it; taken again once mended, it applies; and a server that knows fewer
// steps than the database has taken refuses to start on it.
TEST_P(Boards, AFailedSchemaStepLeavesTheSchemaAsItWas) {
  std::vector<Migration> steps = SchemaMigrations::Steps();
  const int next = steps.back().version + 1;
  // The first statement succeeds and the second fails for want of its table, so the step breaks
  // off with work already done that has to be undone.
  constexpr const char* kHalf = "CREATE TABLE half(x INTEGER); INSERT INTO nowhere VALUES(1);";
  steps.push_back({next, "half a step", kHalf, kHalf});
  const bool postgresql = GetParam() == StoreKind::Postgresql;
  const SqlDialect dialect = postgresql ? SqlDialect::Postgresql : SqlDialect::Sqlite;
  const std::string tables = postgresql ? "SELECT count(*) FROM pg_tables WHERE tablename = 'half'"
                                        : "SELECT count(*) FROM sqlite_schema WHERE name = 'half'";
  // Only the connection for the store under test is filled. Both are declared before the runner
  // that works through them, so they outlive it.
  std::unique_ptr<PgConnection> pg;
  std::unique_ptr<SqlConnection> sqlite;
  SqlRunner run;
  if (postgresql) {
    pg = std::make_unique<PgConnection>(store.Url());
    run = PgStorage::Runner(*pg);
  } else {
    sqlite = std::make_unique<SqlConnection>((data.Path() / "leaderboard.db").string(), false);
    run = SqliteStorage::Runner(*sqlite);
  }
  EXPECT_THROW(SchemaMigrations::Apply(dialect, run, steps), std::runtime_error);
  // Opening the store had already applied the real steps, so the version must stay at the last of
  // those.
  EXPECT_EQ(SchemaMigrations::Version(run), next - 1);
  EXPECT_EQ(run.scalar(tables), 0) << "the failed step's first table is gone with it";
  steps.back().sqlite = steps.back().postgresql = "CREATE TABLE half(x INTEGER)";
  SchemaMigrations::Apply(dialect, run, steps);
  EXPECT_EQ(SchemaMigrations::Version(run), next);
  EXPECT_EQ(run.scalar(tables), 1);
  // Closes the storage so that the next Open is a fresh start; the fixture's storage reference
  // must not be used after this. Open knows only the built-in steps, which end one version below
  // the database's.
  opened.reset();
  EXPECT_THROW(store.Open(), std::runtime_error);
}

TEST(ScoreBand, BandsRiseWithTheScoreAndEachBandsLowestScoreBoundsIt) {
  // Below 4096 each score is its own band. From there each doubling of the score is split into
  // 2048 bands: two scores wide up to 8191, so 4096 and 4097 share one and 8191 falls in 4096 +
  // 4095 / 2 = 6143, then four wide from 8192. The 19 doublings up to the largest 32-bit score end
  // at 4096 + 19 * 2048 - 1 = 43007.
  const std::pair<std::int32_t, int> cases[] = {{0, 0},       {4095, 4095}, {4096, 4096},          {4097, 4096},
                                                {8191, 6143}, {8192, 6144}, {2147483647, 43007}};
  for (const auto& [score, band] : cases) EXPECT_EQ(ScoreBand::Of(score), band) << score;
  // Starts at 1 because band 0 has no score below it. Checking the lowest score and the one just
  // under it pins every boundary, without gaps or overlaps.
  for (int band = 1; band <= 43007; ++band) {
    const std::int64_t lowest = ScoreBand::LowestScore(band);
    ASSERT_EQ(ScoreBand::Of(static_cast<std::int32_t>(lowest)), band);
    ASSERT_EQ(ScoreBand::Of(static_cast<std::int32_t>(lowest - 1)), band - 1);
  }
  // No band lies above the last, so its upper bound is the largest key there can be.
  EXPECT_EQ(ScoreBand::RankKeyAbove(43007), std::numeric_limits<std::int64_t>::max());
}

TEST(WriteQueue, AWriteThatThrowsIsRolledBackAloneAndTheOthersCommit) {
  TempDir data("server-queue");
  const std::string path = (data.Path() / "queue.db").string();
  {
    auto db = std::make_unique<SqlConnection>(path, true);
    db->Execute("PRAGMA journal_mode = WAL; CREATE TABLE t(v INTEGER)");
    WriteQueue queue(std::move(db));
    std::vector<std::thread> writers;
    std::atomic<int> refused{0};
    for (int i = 0; i < 64; ++i) {
      writers.emplace_back([&, i] {
        try {
          // Inserts first and throws afterwards, so a refused write has a row to roll back. The
          // exception reaches the thread that called Run, which counts it.
          queue.Run([i](SqlConnection& db) {
            db.Prepared("INSERT INTO t(v) VALUES(?1)").Bind(i).Run();
            if (i % 4 == 0) throw std::runtime_error("refused");
          });
        } catch (const std::runtime_error&) {
          ++refused;
        }
      });
    }
    for (std::thread& writer : writers) writer.join();
    // Of the numbers 0 to 63, the 16 multiples of 4 are refused.
    EXPECT_EQ(refused, 16);
  }
  // The queue went out of scope with the block above, so this separate connection sees what was
  // committed to the file.
  SqlConnection db(path, false);
  // The sum counts rows left by refused writes; 48 rows and a sum of 0 show that the other writes,
  // and no refused one, were kept.
  SqlStatement& rows = db.Prepared("SELECT count(*), sum(v % 4 = 0) FROM t");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Int(0), 48);
  EXPECT_EQ(rows.Int(1), 0);
  rows.Run();
}
