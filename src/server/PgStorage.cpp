/*
 * Stores players, games and boards in PostgreSQL, on connections borrowed from the pool. A
 * submitted game goes into games first; then, for each window it improves, the player's row in
 * bests is replaced and band_counts adjusted, all in one transaction, so that counts and rows
 * agree. Reading a board joins bests back to games by sequence number and works out the player's
 * rank from the band counts. Pruning removes ended boards before the old games they pointed to.
 * Results are read by column position, so a query and its reader must change together.
 */
#include "server/PgStorage.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "server/LeaderboardWindow.h"
#include "server/PgError.h"
#include "server/PgRateLimiter.h"
#include "server/PgTransferStore.h"
#include "server/ScoreBand.h"

namespace tumblor::server {

namespace {

// Games are pruned in spans of this many arrival numbers, each span its own transaction.
constexpr std::int64_t kPruneSpan = 50'000;

// GameFrom reads these columns by position, 0 to 9; a change of order has to be made in both.
constexpr const char* kGameColumns =
    "SELECT g.game_id, g.player_id, g.mode, g.score, g.turns, g.merges, g.largest, g.record, g.submitted_at, p.name "
    "FROM games g JOIN players p ON p.id = g.player_id WHERE g.game_id = $1";

constexpr const char* kRowsTop =
    "SELECT b.player_id, p.name, g.score, g.game_id, g.submitted_at FROM bests b "
    "JOIN games g ON g.seq = b.game_seq JOIN players p ON p.id = b.player_id "
    "WHERE b.mode = $1 AND b.window_key = $2 ORDER BY b.rank_key DESC LIMIT $3";
// The rank of the row of rank key $4 (its band $3, the band's bound $5) and the rows around it:
// up to $6 above it, it, up to $6 below, best first; each row with the rank (column 5) and
// its rank key (column 6).
constexpr const char* kRankAndAround =
    "WITH here AS (SELECT 1 + (SELECT coalesce(sum(players), 0) FROM band_counts "
    "WHERE mode = $1 AND window_key = $2 AND band > $3)::bigint + "
    "(SELECT count(*) FROM bests WHERE mode = $1 AND window_key = $2 AND rank_key > $4 AND rank_key < $5) AS rank), "
    "near AS ((SELECT player_id, rank_key, game_seq FROM bests WHERE mode = $1 AND window_key = $2 AND rank_key > $4 "
    "ORDER BY rank_key ASC LIMIT $6) UNION ALL (SELECT player_id, rank_key, game_seq FROM bests "
    "WHERE mode = $1 AND window_key = $2 AND rank_key <= $4 ORDER BY rank_key DESC LIMIT $6 + 1)) "
    "SELECT n.player_id, p.name, g.score, g.game_id, g.submitted_at, (SELECT rank FROM here), n.rank_key FROM near n "
    "JOIN games g ON g.seq = n.game_seq JOIN players p ON p.id = n.player_id ORDER BY n.rank_key DESC";

std::optional<std::string> NameAt(const PgResult& rows, int row, int column) {
  if (rows.IsNull(row, column)) return std::nullopt;
  return rows.Text(row, column);
}

// Reads row 0 without a check, so callers test Rows() first.
StoredGame GameFrom(const PgResult& row) {
  StoredGame game;
  game.gameId = row.Text(0, 0);
  game.playerId = row.Int(0, 1);
  game.mode = static_cast<int>(row.Int(0, 2));
  game.score = static_cast<std::int32_t>(row.Int(0, 3));
  game.turns = static_cast<int>(row.Int(0, 4));
  game.merges = static_cast<int>(row.Int(0, 5));
  game.largest = static_cast<std::int32_t>(row.Int(0, 6));
  game.record = row.Text(0, 7);
  game.submittedAt = row.Int(0, 8);
  game.name = NameAt(row, 0, 9);
  return game;
}

// Ranks run on from firstRank: 38 with a step of 1 gives 38, 39, 40. Rows are added after what
// `out` already holds.
void AppendRows(const PgResult& rows, std::int64_t firstRank, int step, std::vector<BoardRow>& out) {
  for (int i = 0; i < rows.Rows(); ++i)
    out.push_back({firstRank + i * step, rows.Int(i, 0), NameAt(rows, i, 1), static_cast<std::int32_t>(rows.Int(i, 2)),
                   rows.Text(i, 3), rows.Int(i, 4)});
}

// The board keys no board shows any more as of `now`: keys of days and weeks below these.
struct Ended {
  std::string day;
  std::string week;
};

Ended EndedBefore(std::int64_t now) {
  return {LeaderboardWindow::KeyAt(Window::Day, now), LeaderboardWindow::KeyAt(Window::Week, now)};
}

// $1 is the current day's key and $2 the current week's. The patterns tell the two apart by shape,
// so 'all' matches neither and its rows stay; the strict < keeps the current keys: while a week
// ending in W10 runs, that year's W09 goes.
constexpr const char* kEndedKeys =
    "(window_key LIKE '____-W__' AND window_key < $2) OR (window_key LIKE '____-__-__' AND window_key < $1)";

}  // namespace

PgStorage::PgStorage(const std::string& url) : pool_(url) {
  pool_.Run([](PgConnection& db) {
    SchemaMigrations::Apply(SqlDialect::Postgresql, Runner(db));
    return 0;
  });
}

// Both functions hold db by reference, so the runner may be used only while that connection is on
// loan.
SqlRunner PgStorage::Runner(PgConnection& db) {
  return {[&db](const std::string& sql) { db.Execute(sql); }, [&db](const std::string& sql) { return db.Scalar(sql); }};
}

std::int64_t PgStorage::CreatePlayer(const TokenDigest& tokenDigest, std::int64_t at) {
  return pool_.Run([&](PgConnection& db) {
    const std::string_view digest(reinterpret_cast<const char*>(tokenDigest.data()), tokenDigest.size());
    return db.Query("INSERT INTO players(token_digest, created_at) VALUES($1, $2) RETURNING id",
                    PgConnection::Bytes{digest}, at)
        .Int(0, 0);
  });
}

std::optional<PlayerRow> PgStorage::FindPlayer(std::int64_t id) {
  return pool_.Run([&](PgConnection& db) -> std::optional<PlayerRow> {
    const PgResult row = db.Query("SELECT token_digest, name FROM players WHERE id = $1", id);
    if (row.Rows() == 0) return std::nullopt;
    PlayerRow player{id, {}, NameAt(row, 0, 1)};
    const std::string digest = row.Bytes(0, 0);
    // A digest shorter than the array leaves the rest zero, a longer one is cut; neither runs past
    // an end.
    std::copy_n(digest.begin(), std::min(digest.size(), player.tokenDigest.size()), player.tokenDigest.begin());
    return player;
  });
}

void PgStorage::SetName(std::int64_t id, const std::string& name) {
  pool_.Run([&](PgConnection& db) { return db.Query("UPDATE players SET name = $1 WHERE id = $2", name, id).Rows(); });
}

// Needs an open transaction: the row locks must last until the bands are changed, and a thrown
// 40001 relies on InTransaction to roll back and start over.
SubmitOutcome PgStorage::Insert(PgConnection& db, const StoredGame& game) {
  const PgResult inserted = db.Query(
      "INSERT INTO games(game_id, player_id, mode, score, turns, merges, largest, record, submitted_at) "
      "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT(game_id) DO NOTHING RETURNING seq",
      game.gameId, game.playerId, game.mode, game.score, game.turns, game.merges, game.largest, game.record,
      game.submittedAt);
  if (inserted.Rows() == 0) {
    // Another transaction holds the id, committed by now (the insert waited for it).
    const PgResult row = db.Query(kGameColumns, game.gameId);
    if (row.Rows() == 0) throw std::runtime_error("a game id in conflict has no row");
    SubmitOutcome found{SubmitStatus::Conflict, GameFrom(row)};
    // The same player sending the same record again is a repeat, not a conflict; either way the
    // stored game is answered.
    if (found.game.playerId == game.playerId && found.game.record == game.record) found.status = SubmitStatus::Duplicate;
    return found;
  }
  const std::int64_t seq = inserted.Int(0, 0);
  const std::int64_t rankKey = RankKey(game.score, seq);
  // Rows are locked in one order by every writer (the player's rows of the three boards in one
  // statement, then the bands: the windows in order, in each the lower band first), so
  // concurrent games do not deadlock.
  std::array<std::string, LeaderboardWindow::kAll.size()> keys;
  for (size_t w = 0; w < keys.size(); ++w)
    keys[w] = LeaderboardWindow::KeyAt(LeaderboardWindow::kAll[w], game.submittedAt);
  // Only rows that exist can be locked here; a board new to the player is guarded by the insert
  // below.
  const PgResult mine = db.Query(
      "SELECT window_key, rank_key FROM bests WHERE mode = $1 AND player_id = $2 AND window_key IN ($3, $4, $5) "
      "ORDER BY window_key FOR UPDATE",
      game.mode, game.playerId, keys[0], keys[1], keys[2]);
  for (const std::string& key : keys) {
    std::optional<std::int64_t> before;
    for (int row = 0; row < mine.Rows(); ++row)
      if (mine.Text(row, 0) == key) before = mine.Int(row, 1);
    // A lesser game leaves this board alone but may still improve another, so the loop goes on.
    if (before && *before >= rankKey) continue;
    if (before) {
      db.Query("UPDATE bests SET rank_key = $4, game_seq = $5 WHERE mode = $1 AND window_key = $2 AND player_id = $3",
               game.mode, key, game.playerId, rankKey, seq);
    } else if (db.Query("INSERT INTO bests(mode, window_key, player_id, rank_key, game_seq) VALUES($1, $2, $3, $4, $5) "
                        "ON CONFLICT DO NOTHING RETURNING 1",
                        game.mode, key, game.playerId, rankKey, seq)
                   .Rows() == 0) {
      // The row appeared after the locking read, so `before` is out of date and going on would
      // count the player twice. The 40001 makes InTransaction run the whole insert again, which
      // then finds the row.
      throw PgError("another game of the player took the board's row first", "40001");
    }
    MoveBands(db, game.mode, key, before, rankKey);
  }
  return {SubmitStatus::Stored, game};
}

void PgStorage::MoveBands(PgConnection& db, int mode, const std::string& key, std::optional<std::int64_t> before,
                          std::int64_t after) {
  // The score sits above the low 32 bits: a rank key of 5 * 2^32 + 9 shifts down to 5.
  const int to = ScoreBand::Of(static_cast<std::int32_t>(after >> 32));
  if (before) {
    const int from = ScoreBand::Of(static_cast<std::int32_t>(*before >> 32));
    if (from == to) return;
    // A board's rank key for a player only rises, so this is the lower band, locked first as
    // Insert's order demands.
    db.Query("UPDATE band_counts SET players = players - 1 WHERE mode = $1 AND window_key = $2 AND band = $3", mode, key,
             from);
  }
  db.Query("INSERT INTO band_counts(mode, window_key, band, players) VALUES($1, $2, $3, 1) "
           "ON CONFLICT(mode, window_key, band) DO UPDATE SET players = band_counts.players + 1",
           mode, key, to);
}

SubmitOutcome PgStorage::Submit(const StoredGame& game) {
  return pool_.Run([&](PgConnection& db) { return db.InTransaction([&] { return Insert(db, game); }); });
}

std::optional<StoredGame> PgStorage::FindGame(const std::string& gameId) {
  return pool_.Run([&](PgConnection& db) -> std::optional<StoredGame> {
    const PgResult row = db.Query(kGameColumns, gameId);
    if (row.Rows() == 0) return std::nullopt;
    return GameFrom(row);
  });
}

// Without a player, or with one who has no row on this board, the page holds just the top rows.
BoardPage PgStorage::ReadBoard(int mode, const std::string& windowKey, int limit, std::optional<std::int64_t> player) {
  return pool_.Run([&](PgConnection& db) {
    BoardPage page;
    AppendRows(db.Query(kRowsTop, mode, windowKey, limit), 1, 1, page.top);
    if (!player) return page;
    // Few round trips rather than one snapshot for the whole page: the rank and the rows around
    // come from one statement; should the player's row have moved since it was read (a better
    // game committed in between), it is read again.
    for (int attempt = 1; attempt <= PgConnection::kTries; ++attempt) {
      const PgResult mine = db.Query("SELECT rank_key FROM bests WHERE mode = $1 AND window_key = $2 AND player_id = $3",
                                     mode, windowKey, *player);
      if (mine.Rows() == 0) return page;
      const std::int64_t rankKey = mine.Int(0, 0);
      const int band = ScoreBand::Of(static_cast<std::int32_t>(rankKey >> 32));
      // The rank is one plus the players in higher bands plus the better keys in this band: 40 and
      // 2 give 43. RankKeyAbove keeps that second count within the band.
      const PgResult rows = db.Query(kRankAndAround, mode, windowKey, band, rankKey, ScoreBand::RankKeyAbove(band), kAround);
      int above = 0;
      while (above < rows.Rows() && rows.Int(above, 6) > rankKey) ++above;
      // The exact key is gone when a better game replaced it between the two statements; the rank
      // would then belong to no row shown, so both are read again.
      if (above == rows.Rows() || rows.Int(above, 6) != rankKey) continue;
      page.around.clear();
      // The first row's rank is the player's less the rows above: 43 with 5 above starts at 38,
      // and index 5 is 43 again.
      AppendRows(rows, rows.Int(0, 5) - above, 1, page.around);
      page.me = page.around[above];
      return page;
    }
    // No transaction wraps this read, so the 40001 is not retried here but reaches the caller.
    throw PgError("the player's row kept moving", "40001");
  });
}

bool PgStorage::Healthy() {
  try {
    return pool_.Run([](PgConnection& db) { return db.Scalar("SELECT 1") == 1; });
  } catch (const std::exception&) {
    return false;
  }
}

PruneReport PgStorage::Prune(std::int64_t now) {
  const Ended ended = EndedBefore(now);
  // Games since the week began may still stand on a day or week board, so they are kept whatever
  // their score.
  const std::int64_t weekStart = LeaderboardWindow::StartAt(Window::Week, now);
  return pool_.Run([&](PgConnection& db) {
    PruneReport report;
    // Counts and rows go in one transaction, or a reader could find rows whose band counts are
    // already gone.
    report.boardRows = db.InTransaction([&] {
      db.Query(std::string("DELETE FROM band_counts WHERE ") + kEndedKeys, ended.day, ended.week);
      return db
          .Query(std::string("WITH gone AS (DELETE FROM bests WHERE ") + kEndedKeys + " RETURNING 1) SELECT count(*) FROM gone",
                 ended.day, ended.week)
          .Int(0, 0);
    });
    // Codes stay for kKeptExpired after they expire, so that Redeem can still tell a used or
    // expired code from an unknown one.
    report.transferCodes =
        db.Query("WITH gone AS (DELETE FROM transfer_codes WHERE expires_at < $1 RETURNING 1) SELECT count(*) FROM gone",
                 now - TransferStore::kKeptExpired)
            .Int(0, 0);
    // An empty table gives 0 and -1, so the loop does not run.
    const PgResult span = db.Query("SELECT coalesce(min(seq), 0), coalesce(max(seq), -1) FROM games");
    // Spans are half open: numbers 1 to 120000 take three, from 1, 50001 and 100001. A game that
    // is its player's best of all time is kept at any age.
    for (std::int64_t from = span.Int(0, 0); from <= span.Int(0, 1); from += kPruneSpan) {
      report.games += db.Query("WITH gone AS (DELETE FROM games g WHERE g.seq >= $1 AND g.seq < $2 AND g.submitted_at < $3 "
                               "AND NOT EXISTS (SELECT 1 FROM bests b WHERE b.mode = g.mode AND b.window_key = 'all' "
                               "AND b.player_id = g.player_id AND b.game_seq = g.seq) RETURNING 1) SELECT count(*) FROM gone",
                               from, from + kPruneSpan, weekStart)
                          .Int(0, 0);
    }
    return report;
  });
}

// Holds a reference to pool_, so it must not outlive this storage; the same goes for Transfers.
std::unique_ptr<TokenBuckets> PgStorage::RateBuckets() { return std::make_unique<PgRateLimiter>(pool_); }

std::unique_ptr<TransferStore> PgStorage::Transfers() { return std::make_unique<PgTransferStore>(pool_); }

}  // namespace tumblor::server
