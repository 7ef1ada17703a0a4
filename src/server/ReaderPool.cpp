/*
 * Reuses the connection given back last and opens another, outside the lock, when none is idle.
 */
#include "server/ReaderPool.h"

namespace tumblor::server {

std::unique_ptr<SqlConnection> ReaderPool::Take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  auto connection = std::make_unique<SqlConnection>(path_, false);
  connection->Execute("PRAGMA query_only = ON");
  return connection;
}

void ReaderPool::Give(std::unique_ptr<SqlConnection> connection) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace tumblor::server
