/*
 * Keeps transfer codes through one SQLite connection, which a mutex lends to one thread at a time.
 * Creating and redeeming each run in a single immediate transaction, which holds SQLite's write
 * lock from its start, so no other writer can come between a check and the change that rests on
 * it.
 */
#include "server/SqliteTransferStore.h"

namespace tumblor::server {

namespace {

SqlStatement::BlobView Blob(const TokenDigest& digest) { return SqlStatement::AsBlob(digest.data(), digest.size()); }

}  // namespace

// The result is held until COMMIT has succeeded, and a failed COMMIT rolls back too. The return
// type is deduced, so this definition must stand above its callers.
template <class Work>
auto SqliteTransferStore::InTransaction(Work&& work) {
  db_.Execute("BEGIN IMMEDIATE");
  try {
    auto done = work();
    db_.Execute("COMMIT");
    return done;
  } catch (...) {
    db_.Execute("ROLLBACK");
    throw;
  }
}

SqliteTransferStore::SqliteTransferStore(const std::string& path) : db_(path, true) {
  db_.Execute("PRAGMA journal_mode = WAL");
  // Unlike WAL mode, which stays with the file, this setting belongs to the connection and must be
  // made on each.
  db_.Execute("PRAGMA synchronous = FULL");
}

bool SqliteTransferStore::Create(const TokenDigest& digest, const TransferRow& row, std::int64_t now) {
  std::lock_guard lock(mutex_);
  return InTransaction([&] {
    db_.Prepared("DELETE FROM transfer_codes WHERE player_id = ?1 AND used_at IS NULL").Bind(row.playerId).Run();
    db_.Prepared(
           "INSERT INTO transfer_codes(code_digest, player_id, snapshot, sealed_token, created_at, expires_at) "
           "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(code_digest) DO NOTHING")
        .Bind(Blob(digest), row.playerId, row.snapshot,
              SqlStatement::AsBlob(row.sealedToken.data(), row.sealedToken.size()), now, row.expiresAt)
        .Run();
    // Zero changes means DO NOTHING was taken: the digest belongs to a kept row.
    return db_.Changes() == 1;
  });
}

RedeemOutcome SqliteTransferStore::Redeem(const TokenDigest& digest, std::int64_t now) {
  std::lock_guard lock(mutex_);
  return InTransaction([&] {
    SqlStatement& found =
        db_.Prepared("SELECT player_id, snapshot, sealed_token, expires_at, used_at FROM transfer_codes WHERE code_digest = ?1")
            .Bind(Blob(digest));
    RedeemOutcome outcome;
    if (!found.Step()) return outcome;
    const bool used = !found.IsNull(4);
    outcome.row = {found.Int(0), found.Text(1), found.Blob(2), found.Int(3)};
    found.Run();
    // Used wins over expired when both hold. The second expiresAt itself is already too late.
    if (used || outcome.row.expiresAt <= now) {
      outcome.status = used ? RedeemStatus::Used : RedeemStatus::Expired;
      outcome.row = {};
      return outcome;
    }
    // The snapshot and the token leave with their one use: a used row says only that it was.
    db_.Prepared("UPDATE transfer_codes SET used_at = ?2, snapshot = NULL, sealed_token = NULL WHERE code_digest = ?1")
        .Bind(Blob(digest), now)
        .Run();
    outcome.status = RedeemStatus::Redeemed;
    return outcome;
  });
}

}  // namespace tumblor::server
