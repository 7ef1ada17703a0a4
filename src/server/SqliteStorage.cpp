/*
 * Keeps players, games and boards in one SQLite file. Changes go as jobs to the WriteQueue, which
 * holds the writing connection; reads run on connections of the ReaderPool. `bests` has one row
 * per mode, window and player, pointing at that player's best game by rank key. Submit writes game
 * and board rows in one job and hands the changed keys to the rank index, from which ReadBoard
 * takes a player's rank. Prune removes ended board rows first and games after, because a game may
 * go only when no board row needs it.
 */
#include "server/SqliteStorage.h"

#include <algorithm>
#include <stdexcept>

#include "server/LeaderboardWindow.h"
#include "server/SqliteTransferStore.h"

namespace tumblor::server {

namespace {

// Games are pruned in spans of this many arrival numbers, each span its own transaction.
constexpr std::int64_t kPruneSpan = 50'000;

// Matches day keys such as 2026-11-01 before ?1 and week keys such as 2026-W44 before ?2; their
// fixed widths make text order time order. The strict < keeps the current windows, and 'all' fits
// neither pattern.
constexpr const char* kEndedKeys =
    "(window_key LIKE '____-W__' AND window_key < ?2) OR (window_key LIKE '____-__-__' AND window_key < ?1)";

// GameFrom reads these columns by number, so the order here and there must change together.
constexpr const char* kGameColumns =
    "SELECT g.game_id, g.player_id, g.mode, g.score, g.turns, g.merges, g.largest, g.record, g.submitted_at, p.name "
    "FROM games g JOIN players p ON p.id = g.player_id WHERE g.game_id = ?1";

// A board's rows in rank order or against it, joined to their games and players.
constexpr const char* kRowsTop =
    "SELECT b.player_id, p.name, g.score, g.game_id, g.submitted_at FROM bests b "
    "JOIN games g ON g.seq = b.game_seq JOIN players p ON p.id = b.player_id "
    "WHERE b.mode = ?1 AND b.window_key = ?2 ORDER BY b.rank_key DESC LIMIT ?3";
// Ascending, so that LIMIT keeps the rows nearest above the player and not the top of the board;
// the caller turns them round.
constexpr const char* kRowsAbove =
    "SELECT b.player_id, p.name, g.score, g.game_id, g.submitted_at FROM bests b "
    "JOIN games g ON g.seq = b.game_seq JOIN players p ON p.id = b.player_id "
    "WHERE b.mode = ?1 AND b.window_key = ?2 AND b.rank_key > ?3 ORDER BY b.rank_key ASC LIMIT ?4";
// The <= takes in the player's own row, which comes first.
constexpr const char* kRowsFromHere =
    "SELECT b.player_id, p.name, g.score, g.game_id, g.submitted_at FROM bests b "
    "JOIN games g ON g.seq = b.game_seq JOIN players p ON p.id = b.player_id "
    "WHERE b.mode = ?1 AND b.window_key = ?2 AND b.rank_key <= ?3 ORDER BY b.rank_key DESC LIMIT ?4";

StoredGame GameFrom(const SqlStatement& row) {
  StoredGame game;
  game.gameId = row.Text(0);
  game.playerId = row.Int(1);
  game.mode = static_cast<int>(row.Int(2));
  game.score = static_cast<std::int32_t>(row.Int(3));
  game.turns = static_cast<int>(row.Int(4));
  game.merges = static_cast<int>(row.Int(5));
  game.largest = static_cast<std::int32_t>(row.Int(6));
  game.record = row.Text(7);
  game.submittedAt = row.Int(8);
  if (!row.IsNull(9)) game.name = row.Text(9);
  return game;
}

std::optional<std::string> NameFrom(const SqlStatement& row, int column) {
  if (row.IsNull(column)) return std::nullopt;
  return row.Text(column);
}

// Rows of a statement over kRows*, ranked from `firstRank` on, one step each (`step` -1 for
// rows read against rank order).
void AppendRows(SqlStatement& rows, std::int64_t firstRank, int step, std::vector<BoardRow>& out) {
  // Reading to the end also resets the statement for its next use.
  for (std::int64_t rank = firstRank; rows.Step(); rank += step)
    out.push_back({rank, rows.Int(0), NameFrom(rows, 1), static_cast<std::int32_t>(rows.Int(2)), rows.Text(3),
                   rows.Int(4)});
}

}  // namespace

// Readers connect on demand and do not create the file; opening the writer here creates and
// migrates it before the first read.
SqliteStorage::SqliteStorage(const std::string& path)
    : path_(path), readers_(path), writes_(std::make_unique<WriteQueue>(OpenWriter(path))) {}

std::unique_ptr<SqlConnection> SqliteStorage::OpenWriter(const std::string& path) {
  auto db = std::make_unique<SqlConnection>(path, true);
  // WAL: readers run beside the writer; FULL: a commit is on disk before it is acknowledged,
  // so neither a kill nor a power cut loses an answered game.
  db->Execute("PRAGMA journal_mode = WAL");
  db->Execute("PRAGMA synchronous = FULL");
  SchemaMigrations::Apply(SqlDialect::Sqlite, Runner(*db));
  return db;
}

SqlRunner SqliteStorage::Runner(SqlConnection& db) {
  // Both functions hold a reference to `db`, so the runner must not outlive the connection.
  return {[&db](const std::string& sql) { db.Execute(sql); },
          [&db](const std::string& sql) {
            SqlStatement& row = db.Prepared(sql);
            // No row and a NULL both give 0.
            const std::int64_t value = row.Step() ? row.Int(0) : 0;
            row.Run();
            return value;
          }};
}

std::int64_t SqliteStorage::CreatePlayer(const TokenDigest& tokenDigest, std::int64_t at) {
  std::int64_t id = 0;
  writes_->Run([&](SqlConnection& db) {
    db.Prepared("INSERT INTO players(token_digest, created_at) VALUES(?1, ?2)")
        .Bind(SqlStatement::AsBlob(tokenDigest.data(), tokenDigest.size()), at)
        .Run();
    // Read inside the job, since the next insert on this connection moves the last row id.
    id = db.LastInsertId();
  });
  return id;
}

std::optional<PlayerRow> SqliteStorage::FindPlayer(std::int64_t id) {
  return readers_.Read([&](SqlConnection& db) -> std::optional<PlayerRow> {
    SqlStatement& row = db.Prepared("SELECT token_digest, name FROM players WHERE id = ?1").Bind(id);
    if (!row.Step()) return std::nullopt;
    PlayerRow player{id, {}, NameFrom(row, 1)};
    const std::string digest = row.Blob(0);
    // Bounded by both sizes: a shorter blob leaves zeros at the end, a longer one is cut.
    std::copy_n(digest.begin(), std::min(digest.size(), player.tokenDigest.size()), player.tokenDigest.begin());
    // Finishes the SELECT, which would otherwise still be open at the COMMIT and could hold on to
    // its snapshot.
    row.Run();
    return player;
  });
}

void SqliteStorage::SetName(std::int64_t id, const std::string& name) {
  // An unknown id changes no row and raises no error.
  writes_->Run([&](SqlConnection& db) { db.Prepared("UPDATE players SET name = ?1 WHERE id = ?2").Bind(name, id).Run(); });
}

// Stores the game, then raises the player's row in each window where it beats the key held. A game
// id already stored changes nothing: the stored game comes back, as Duplicate when player and
// record match, else as Conflict. `changes` may be null when the caller does not want the changed
// keys.
SubmitOutcome SqliteStorage::Insert(SqlConnection& db, const StoredGame& game, std::vector<RankChange>* changes) {
  db.Prepared(
        "INSERT INTO games(game_id, player_id, mode, score, turns, merges, largest, record, submitted_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT(game_id) DO NOTHING")
      .Bind(game.gameId, game.playerId, game.mode, game.score, game.turns, game.merges, game.largest, game.record,
            game.submittedAt)
      .Run();
  if (db.Changes() == 0) {
    SqlStatement& row = db.Prepared(kGameColumns).Bind(game.gameId);
    if (!row.Step()) throw std::runtime_error("a game id in conflict has no row");
    SubmitOutcome found{SubmitStatus::Conflict, GameFrom(row)};
    row.Run();
    if (found.game.playerId == game.playerId && found.game.record == game.record) found.status = SubmitStatus::Duplicate;
    return found;
  }
  // Taken before the inserts into `bests`, which may move the last row id.
  const std::int64_t seq = db.LastInsertId();
  const std::int64_t rankKey = RankKey(game.score, seq);
  for (Window window : LeaderboardWindow::kAll) {
    const std::string key = LeaderboardWindow::KeyAt(window, game.submittedAt);
    SqlStatement& row =
        db.Prepared("SELECT rank_key FROM bests WHERE mode = ?1 AND window_key = ?2 AND player_id = ?3")
            .Bind(game.mode, key, game.playerId);
    std::optional<std::int64_t> before;
    if (row.Step()) before = row.Int(0);
    row.Run();
    // Each window is judged by itself: after a game of 800, one of 500 leaves the 'all' row alone,
    // yet still opens a row on a day that has none.
    if (before && *before >= rankKey) continue;
    if (before)
      db.Prepared("UPDATE bests SET rank_key = ?4, game_seq = ?5 WHERE mode = ?1 AND window_key = ?2 AND player_id = ?3")
          .Bind(game.mode, key, game.playerId, rankKey, seq)
          .Run();
    else
      db.Prepared("INSERT INTO bests(mode, window_key, player_id, rank_key, game_seq) VALUES(?1, ?2, ?3, ?4, ?5)")
          .Bind(game.mode, key, game.playerId, rankKey, seq)
          .Run();
    // The old key goes along so that the index can replace it; without it the player would be
    // counted twice.
    if (changes) changes->push_back({game.mode, key, before, rankKey});
  }
  return {SubmitStatus::Stored, game};
}

SubmitOutcome SqliteStorage::Submit(const StoredGame& game) {
  SubmitOutcome outcome;
  std::vector<RankChange> changes;
  // The second function has to run after the commit and in commit order, as RankIndex requires;
  // earlier, a count could include a game that is then rolled back.
  writes_->Run(
      [&](SqlConnection& db) {
        // Should the body run again, the list must not still hold the changes of the first run.
        changes.clear();
        outcome = Insert(db, game, &changes);
      },
      [&] { ranks_.Apply(changes); });
  return outcome;
}

std::optional<StoredGame> SqliteStorage::FindGame(const std::string& gameId) {
  return readers_.Read([&](SqlConnection& db) -> std::optional<StoredGame> {
    SqlStatement& row = db.Prepared(kGameColumns).Bind(gameId);
    if (!row.Step()) return std::nullopt;
    StoredGame game = GameFrom(row);
    row.Run();
    return game;
  });
}

// Reads the top rows, then the player's row with its neighbours. Without a player, or with one who
// has no row on this board, only `top` is filled.
BoardPage SqliteStorage::ReadBoard(int mode, const std::string& windowKey, int limit,
                                   std::optional<std::int64_t> player) {
  return readers_.Read([&](SqlConnection& db) {
    BoardPage page;
    AppendRows(db.Prepared(kRowsTop).Bind(mode, windowKey, limit), 1, 1, page.top);
    if (!player) return page;
    SqlStatement& mine = db.Prepared("SELECT rank_key FROM bests WHERE mode = ?1 AND window_key = ?2 AND player_id = ?3")
                             .Bind(mode, windowKey, *player);
    if (!mine.Step()) return page;
    const std::int64_t rankKey = mine.Int(0);
    mine.Run();
    // The keys are loaded only when the index does not hold the board, and the load borrows a
    // second connection while this one is still lent out. The index may be a commit ahead of this
    // snapshot, and the rank with it.
    const std::int64_t rank =
        1 + ranks_.CountAbove(mode, windowKey, rankKey, [&] { return BoardKeys(mode, windowKey); });
    std::vector<BoardRow> above;
    // If rank is 5 and kAround were 2, ranks 4 and 3 arrive in that order and are reversed into 3,
    // 4; the next query appends 5, 6, 7. The player is then at index 2, which is above.size(); for
    // the leader `above` is empty and the index 0.
    AppendRows(db.Prepared(kRowsAbove).Bind(mode, windowKey, rankKey, kAround), rank - 1, -1, above);
    page.around.assign(above.rbegin(), above.rend());
    AppendRows(db.Prepared(kRowsFromHere).Bind(mode, windowKey, rankKey, kAround + 1), rank, 1, page.around);
    page.me = page.around[above.size()];
    return page;
  });
}

std::vector<std::int64_t> SqliteStorage::BoardKeys(int mode, const std::string& windowKey) {
  // A snapshot of its own (another connection of the pool), taken under the index's lock.
  return readers_.Read([&](SqlConnection& db) {
    std::vector<std::int64_t> keys;
    SqlStatement& rows = db.Prepared("SELECT rank_key FROM bests WHERE mode = ?1 AND window_key = ?2").Bind(mode, windowKey);
    while (rows.Step()) keys.push_back(rows.Int(0));
    return keys;
  });
}

PruneReport SqliteStorage::Prune(std::int64_t now) {
  // Boards of ended windows are never read again, so the rank index's copy of one (if held)
  // is let go in time by its own eviction.
  const std::string day = LeaderboardWindow::KeyAt(Window::Day, now);
  const std::string week = LeaderboardWindow::KeyAt(Window::Week, now);
  // Games since the start of the week may still stand on a day or week board, so they are kept by
  // date; for older ones only the 'all' board has to be asked.
  const std::int64_t weekStart = LeaderboardWindow::StartAt(Window::Week, now);
  PruneReport report;
  writes_->Run([&](SqlConnection& db) {
    db.Prepared(std::string("DELETE FROM bests WHERE ") + kEndedKeys).Bind(day, week).Run();
    // Changes() tells of the latest statement only, so each count is read straight after its
    // DELETE.
    report.boardRows = db.Changes();
    db.Prepared("DELETE FROM transfer_codes WHERE expires_at < ?1").Bind(now - TransferStore::kKeptExpired).Run();
    report.transferCodes = db.Changes();
  });
  const auto [first, last] = readers_.Read([](SqlConnection& db) {
    // An empty table gives 0 and -1, so the loop below does not run.
    SqlStatement& span = db.Prepared("SELECT coalesce(min(seq), 0), coalesce(max(seq), -1) FROM games");
    span.Step();
    const std::pair<std::int64_t, std::int64_t> seqs{span.Int(0), span.Int(1)};
    span.Run();
    return seqs;
  });
  // Separate jobs let other writes in between the spans. For numbers 1 to 120,000 they start at 1,
  // 50,001 and 100,001.
  for (std::int64_t from = first; from <= last; from += kPruneSpan) {
    writes_->Run([&, from](SqlConnection& db) {
      db.Prepared(
            "DELETE FROM games WHERE seq >= ?1 AND seq < ?2 AND submitted_at < ?3 AND NOT EXISTS (SELECT 1 FROM bests b "
            "WHERE b.mode = games.mode AND b.window_key = 'all' AND b.player_id = games.player_id AND b.game_seq = games.seq)")
          .Bind(from, from + kPruneSpan, weekStart)
          .Run();
      report.games += db.Changes();
    });
  }
  return report;
}

std::unique_ptr<TransferStore> SqliteStorage::Transfers() { return std::make_unique<SqliteTransferStore>(path_); }

bool SqliteStorage::Healthy() {
  try {
    return readers_.Read([](SqlConnection& db) {
      // count(*) gives a row even for an empty schema, so a working database answers true; a
      // failure to connect or to query is caught and becomes false.
      SqlStatement& probe = db.Prepared("SELECT count(*) FROM sqlite_schema");
      const bool answered = probe.Step();
      probe.Run();
      return answered;
    });
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tumblor::server
