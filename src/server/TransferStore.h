#pragma once
// Where the server keeps transfer codes: by the code's digest, the player it belongs to, the
// snapshot of their progress and their sealed token, until it is used or expires. In the
// leaderboard's database (its table is a step of SchemaMigrations), handed out by the Storage
// of that database (Storage::Transfers): SqliteTransferStore, PgTransferStore.
//
// A used code keeps its row (without snapshot or token) and any code is kept for kKeptExpired
// after its expiry, so that a second use or a late one is told apart from a mistyped code;
// Storage::Prune deletes the rows older than that.
#include <cstdint>
#include <string>

#include "server/Secrets.h"

namespace tumblor::server {

struct TransferRow {
  std::int64_t playerId = 0;
  std::string snapshot;     // a JSON object's text, as the game sent it
  std::string sealedToken;  // TransferCode::Seal of the player's token
  std::int64_t expiresAt = 0;  // Unix seconds
};

enum class RedeemStatus { Redeemed, Unknown, Used, Expired };

struct RedeemOutcome {
  RedeemStatus status = RedeemStatus::Unknown;
  TransferRow row;  // with Redeemed only
};

class TransferStore {
 public:
  static constexpr std::int64_t kKeptExpired = 7 * 24 * 3600;

  virtual ~TransferStore() = default;

  // Keeps a new code for `row.playerId`, dropping that player's earlier unused codes (one live
  // code a player); false, with nothing stored, when the digest is already taken.
  virtual bool Create(const TokenDigest& digest, const TransferRow& row, std::int64_t now) = 0;
  // Marks the code used and answers its row, at most once however many servers try at once;
  // or says why not.
  virtual RedeemOutcome Redeem(const TokenDigest& digest, std::int64_t now) = 0;
};

}  // namespace tumblor::server
