#pragma once
// Transfer codes on PostgreSQL, on the pool of the leaderboard's PgStorage, so that a code made
// at one server process is redeemed at any other. A use is one conditional UPDATE: of two
// processes redeeming one code at once, the second waits for the first's row lock, finds the
// row used, and is told so.
#include "server/PgPool.h"
#include "server/TransferStore.h"

namespace tumblor::server {

class PgTransferStore : public TransferStore {
 public:
  explicit PgTransferStore(PgPool& pool) : pool_(pool) {}

  bool Create(const TokenDigest& digest, const TransferRow& row, std::int64_t now) override;
  RedeemOutcome Redeem(const TokenDigest& digest, std::int64_t now) override;

 private:
  PgPool& pool_;
};

}  // namespace tumblor::server
