#pragma once
// Transfer codes in the leaderboard's SQLite file, on a connection of their own (WAL,
// synchronous FULL: a code answered is on disk), beside the leaderboard's writer; SQLite's lock
// orders the two. Its table is SchemaMigrations' to make: SqliteStorage opens the file first.
#include <mutex>
#include <string>

#include "server/SqlConnection.h"
#include "server/TransferStore.h"

namespace tumblor::server {

class SqliteTransferStore : public TransferStore {
 public:
  explicit SqliteTransferStore(const std::string& path);

  bool Create(const TokenDigest& digest, const TransferRow& row, std::int64_t now) override;
  RedeemOutcome Redeem(const TokenDigest& digest, std::int64_t now) override;

 private:
  // Runs `work` in one immediate transaction, rolled back if it throws.
  template <class Work>
  auto InTransaction(Work&& work);

  std::mutex mutex_;
  SqlConnection db_;
};

}  // namespace tumblor::server
