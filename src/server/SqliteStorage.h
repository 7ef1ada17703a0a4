#pragma once
// The embedded store: one SQLite file in WAL mode, synchronous FULL, written by one writer that
// commits in groups (WriteQueue) and read by a pool of read-only connections.
//
// Tables (SchemaMigrations): players; games (one row per game id, `seq` its order of
// arrival); transfer_codes (TransferStore); bests (one row per player per board: mode, window key, the player's best game). A board is read through the
// index on (mode, window key, rank key), where the rank key is the score in the high 32 bits
// and the inverted arrival order in the low 32: higher is better, ties go to the earlier game,
// and no two rows of a board share one. The top rows and the rows around a player are range
// reads of that index; a rank is a count in the RankIndex, loaded from it, in O(log n).
#include <memory>
#include <string>

#include "server/RankIndex.h"
#include "server/ReaderPool.h"
#include "server/SchemaMigrations.h"
#include "server/Storage.h"
#include "server/WriteQueue.h"

namespace tumblor::server {

class SqliteStorage : public Storage {
 public:
  // Opens, creating it and its schema if needed, the database file at `path`.
  explicit SqliteStorage(const std::string& path);

  std::int64_t CreatePlayer(const TokenDigest& tokenDigest, std::int64_t at) override;
  std::optional<PlayerRow> FindPlayer(std::int64_t id) override;
  void SetName(std::int64_t id, const std::string& name) override;
  SubmitOutcome Submit(const StoredGame& game) override;
  std::optional<StoredGame> FindGame(const std::string& gameId) override;
  BoardPage ReadBoard(int mode, const std::string& windowKey, int limit, std::optional<std::int64_t> player) override;
  bool Healthy() override;
  PruneReport Prune(std::int64_t now) override;
  std::unique_ptr<TransferStore> Transfers() override;

  // The migrations' way to one connection.
  static SqlRunner Runner(SqlConnection& db);
  // Inserts `game` as Submit does, inside the caller's transaction (the benchmark seeds with
  // it); the board rows it changes are added to `changes` when given.
  static SubmitOutcome Insert(SqlConnection& db, const StoredGame& game, std::vector<RankChange>* changes = nullptr);

 private:
  static std::unique_ptr<SqlConnection> OpenWriter(const std::string& path);

  std::vector<std::int64_t> BoardKeys(int mode, const std::string& windowKey);

  std::string path_;
  ReaderPool readers_;
  RankIndex ranks_;
  std::unique_ptr<WriteQueue> writes_;  // last: stopped, with every queued write committed, first
};

}  // namespace tumblor::server
