#pragma once
// Where the leaderboard keeps its players and games. The API speaks only to this interface;
// SqliteStorage is the embedded one (one server process), PgStorage PostgreSQL, which any
// number of server processes share.
//
// A board is one mode and one window key ("all", "2026-W44", "2026-11-01"). It ranks players:
// each player's best game in that window, ties going to the game stored first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/Secrets.h"
#include "server/TokenBuckets.h"

namespace tumblor::server {

class TransferStore;

struct PlayerRow {
  std::int64_t id = 0;
  TokenDigest tokenDigest{};
  std::optional<std::string> name;
};

// A verified game, as stored and as answered.
struct StoredGame {
  std::string gameId;
  std::int64_t playerId = 0;
  int mode = 0;
  std::int32_t score = 0;
  int turns = 0;
  int merges = 0;
  std::int32_t largest = 0;
  std::string record;
  std::int64_t submittedAt = 0;  // Unix seconds, UTC
  std::optional<std::string> name;  // the player's, when read back
};

enum class SubmitStatus {
  Stored,     // new, now committed
  Duplicate,  // the same player sent the same record under this id before: the stored game
  Conflict,   // the id holds another record or another player's game: nothing stored
};

struct SubmitOutcome {
  SubmitStatus status = SubmitStatus::Stored;
  StoredGame game;  // the stored one (for a conflict too: what the id holds)
};

struct BoardRow {
  std::int64_t rank = 0;  // 1 for the best
  std::int64_t playerId = 0;
  std::optional<std::string> name;
  std::int32_t score = 0;
  std::string gameId;
  std::int64_t submittedAt = 0;
};

struct BoardPage {
  std::vector<BoardRow> top;
  std::optional<BoardRow> me;   // the asking player's row, when asked and on the board
  std::vector<BoardRow> around; // up to kAround rows above `me`, `me`, up to kAround below
};

// What a pruning removed.
struct PruneReport {
  std::int64_t boardRows = 0;  // rows of the boards of past days and weeks
  std::int64_t games = 0;      // games on no board any more
  std::int64_t transferCodes = 0;  // codes past their keeping time (TransferStore::kKeptExpired)
};

class Storage {
 public:
  static constexpr int kAround = 5;

  virtual ~Storage() = default;

  // A URL: "postgresql://..." (or "postgres://..."), "sqlite:PATH" or a bare file path; an
  // empty URL opens DATA_DIR/leaderboard.db. The schema is brought up to date
  // (SchemaMigrations). Throws std::runtime_error naming what failed.
  static std::unique_ptr<Storage> Open(const std::string& url, const std::string& dataDir);

  virtual std::int64_t CreatePlayer(const TokenDigest& tokenDigest, std::int64_t at) = 0;
  virtual std::optional<PlayerRow> FindPlayer(std::int64_t id) = 0;
  virtual void SetName(std::int64_t id, const std::string& name) = 0;
  // Stores `game` on the boards of the windows its submittedAt falls in, or finds it there.
  virtual SubmitOutcome Submit(const StoredGame& game) = 0;
  virtual std::optional<StoredGame> FindGame(const std::string& gameId) = 0;
  virtual BoardPage ReadBoard(int mode, const std::string& windowKey, int limit, std::optional<std::int64_t> player) = 0;
  // Whether the database answers.
  virtual bool Healthy() = 0;
  // Removes what no board can show any more, as of `now`: the board rows of days and weeks
  // that have ended, then the games that are no player's best of all time and were submitted
  // before this week (so on no board). The all-time board and its games stay. Transfer codes
  // that expired more than TransferStore::kKeptExpired ago, used or not, go too.
  virtual PruneReport Prune(std::int64_t now) = 0;
  // The transfer codes' store in the same database, used within the life of this Storage;
  // null for a store that keeps none (the transfer calls then answer transfers_unavailable).
  virtual std::unique_ptr<TransferStore> Transfers();
  // The rate limiter that goes with the store: by default one of this process alone.
  virtual std::unique_ptr<TokenBuckets> RateBuckets();

  // The rank key of a game of `score` that arrived `seq`-th: the score in the high 32 bits,
  // the inverted arrival order in the low 32, so higher is better and ties go to the earlier.
  static std::int64_t RankKey(std::int32_t score, std::int64_t seq);
};

}  // namespace tumblor::server
