#pragma once
// Connections to one PostgreSQL database, at most kMostConnections open, each lent to one
// thread at a time and kept for the next (with its prepared statements). A connection that
// fails to reach the database is closed, and so are the idle ones (they lead to the same
// server, which has most likely gone or restarted); the next request opens a new one, so the
// service comes back by itself once the database does.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/PgConnection.h"
#include "server/StorageUnavailable.h"

namespace tumblor::server {

class PgPool {
 public:
  static constexpr size_t kMostConnections = 16;
  static constexpr std::chrono::seconds kWaitForConnection{5};

  explicit PgPool(std::string url, size_t most = kMostConnections) : url_(std::move(url)), most_(most) {}

  // Runs `work` on a connection of the pool; rethrows what it throws.
  template <class Work>
  auto Run(Work&& work) {
    Lease lease(*this);
    try {
      return work(*lease.connection);
    } catch (const StorageUnavailable&) {
      lease.connection.reset();
      DropIdle();
      throw;
    }
  }

 private:
  struct Lease {
    explicit Lease(PgPool& pool) : pool(pool), connection(pool.Take()) {}
    ~Lease() { pool.Give(std::move(connection)); }
    PgPool& pool;
    std::unique_ptr<PgConnection> connection;
  };

  std::unique_ptr<PgConnection> Take();
  // Back to the pool, or closed when it is broken or gone (nullptr).
  void Give(std::unique_ptr<PgConnection> connection);
  void DropIdle();

  std::string url_;
  size_t most_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  size_t open_ = 0;  // lent and idle
};

}  // namespace tumblor::server
