/*
 * Lends connections out under one mutex and counts them in open_, so each successful Take must be
 * matched by one Give.
 */
#include "server/PgPool.h"

namespace tumblor::server {

std::unique_ptr<PgConnection> PgPool::Take() {
  {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, kWaitForConnection, [this] { return !idle_.empty() || open_ < most_; }))
      throw StorageUnavailable("every connection to PostgreSQL is busy");
    if (!idle_.empty()) {
      std::unique_ptr<PgConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    // The place is claimed before connecting, which happens outside the lock; a failed connect
    // gives it back below.
    ++open_;
  }
  try {
    return std::make_unique<PgConnection>(url_);
  } catch (...) {
    std::lock_guard lock(mutex_);
    --open_;
    returned_.notify_one();
    throw;
  }
}

void PgPool::Give(std::unique_ptr<PgConnection> connection) {
  // Declared outside the lock's scope, so a broken connection is closed after the mutex is
  // released.
  std::unique_ptr<PgConnection> closing;
  {
    std::lock_guard lock(mutex_);
    if (connection && !connection->Broken()) idle_.push_back(std::move(connection));
    else {
      closing = std::move(connection);
      --open_;
    }
  }
  returned_.notify_one();
}

void PgPool::DropIdle() {
  std::vector<std::unique_ptr<PgConnection>> closing;
  {
    std::lock_guard lock(mutex_);
    closing.swap(idle_);
    open_ -= closing.size();
  }
  returned_.notify_all();
}

}  // namespace tumblor::server
