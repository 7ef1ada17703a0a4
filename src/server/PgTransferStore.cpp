#include "server/PgTransferStore.h"

#include <string_view>

namespace tumblor::server {

namespace {

PgConnection::Bytes Bytes(const TokenDigest& digest) {
  return {std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())};
}

// Marks a live code used, its snapshot and token cleared, and answers them as they were (read
// from the statement's snapshot through the self-join: RETURNING sees only the new row). A
// row another transaction used first is re-checked once that one commits, and then not taken.
constexpr const char* kTake =
    "UPDATE transfer_codes t SET used_at = $2, snapshot = NULL, sealed_token = NULL FROM transfer_codes kept "
    "WHERE t.code_digest = $1 AND kept.code_digest = t.code_digest AND t.used_at IS NULL AND t.expires_at > $2 "
    "RETURNING kept.player_id, kept.snapshot, kept.sealed_token, kept.expires_at";

}  // namespace

bool PgTransferStore::Create(const TokenDigest& digest, const TransferRow& row, std::int64_t now) {
  return pool_.Run([&](PgConnection& db) {
    return db.InTransaction([&] {
      // The player's row, locked, orders two codes made for one player at once: one live code each.
      db.Query("SELECT 1 FROM players WHERE id = $1 FOR UPDATE", row.playerId);
      db.Query("DELETE FROM transfer_codes WHERE player_id = $1 AND used_at IS NULL", row.playerId);
      return db
                 .Query("INSERT INTO transfer_codes(code_digest, player_id, snapshot, sealed_token, created_at, expires_at) "
                        "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT(code_digest) DO NOTHING RETURNING 1",
                        Bytes(digest), row.playerId, row.snapshot, PgConnection::Bytes{row.sealedToken}, now,
                        row.expiresAt)
                 .Rows() == 1;
    });
  });
}

RedeemOutcome PgTransferStore::Redeem(const TokenDigest& digest, std::int64_t now) {
  return pool_.Run([&](PgConnection& db) {
    RedeemOutcome outcome;
    const PgResult taken = db.Query(kTake, Bytes(digest), now);
    if (taken.Rows() == 1) {
      outcome.status = RedeemStatus::Redeemed;
      outcome.row = {taken.Int(0, 0), taken.Text(0, 1), taken.Bytes(0, 2), taken.Int(0, 3)};
      return outcome;
    }
    // Why not, asked in a statement of its own: it sees a use another process committed while
    // the UPDATE waited for it.
    const PgResult found = db.Query("SELECT used_at IS NOT NULL FROM transfer_codes WHERE code_digest = $1", Bytes(digest));
    if (found.Rows() == 1) outcome.status = found.Text(0, 0) == "t" ? RedeemStatus::Used : RedeemStatus::Expired;
    return outcome;
  });
}

}  // namespace tumblor::server
