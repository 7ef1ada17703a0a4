#pragma once
// The shared store: PostgreSQL, which any number of server processes use at once, none keeping
// state another needs. Players, games and boards are the tables of SqliteStorage; a game id is
// stored once by its unique key, whichever process it reaches (the second insert waits for the
// first and finds its row). Ranks come from band_counts (ScoreBand): the players of a board per
// score band, changed in the transaction that changes bests, so a rank is a sum over the bands
// above and a count within one band, and the rows around a player are range reads of the index
// on (mode, window key, rank key). Rate limits live in the database too (PgRateLimiter), and
// so do transfer codes (PgTransferStore).
//
// A commit is acknowledged once PostgreSQL reports it (synchronous_commit as the database sets
// it: on by default, so on disk, and on a synchronous standby where one is configured). While
// the database cannot be reached every call throws StorageUnavailable.
#include <string>

#include "server/PgPool.h"
#include "server/SchemaMigrations.h"
#include "server/Storage.h"

namespace tumblor::server {

class PgStorage : public Storage {
 public:
  // Connects and brings the schema up to date; throws std::runtime_error (StorageUnavailable
  // when the database cannot be reached).
  explicit PgStorage(const std::string& url);

  std::int64_t CreatePlayer(const TokenDigest& tokenDigest, std::int64_t at) override;
  std::optional<PlayerRow> FindPlayer(std::int64_t id) override;
  void SetName(std::int64_t id, const std::string& name) override;
  SubmitOutcome Submit(const StoredGame& game) override;
  std::optional<StoredGame> FindGame(const std::string& gameId) override;
  BoardPage ReadBoard(int mode, const std::string& windowKey, int limit, std::optional<std::int64_t> player) override;
  bool Healthy() override;
  PruneReport Prune(std::int64_t now) override;
  std::unique_ptr<TokenBuckets> RateBuckets() override;
  // On this store's pool (PgTransferStore).
  std::unique_ptr<TransferStore> Transfers() override;

  // The migrations' way to one connection.
  static SqlRunner Runner(PgConnection& db);

 private:
  static SubmitOutcome Insert(PgConnection& db, const StoredGame& game);
  static void MoveBands(PgConnection& db, int mode, const std::string& key, std::optional<std::int64_t> before,
                        std::int64_t after);

  PgPool pool_;
};

}  // namespace tumblor::server
