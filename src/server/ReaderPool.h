#pragma once
// Read-only connections to one SQLite database, one lent to each reading thread at a time and
// kept for the next (with their prepared statements), so that reads run side by side beside
// the writer (WAL).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/SqlConnection.h"

namespace tumblor::server {

class ReaderPool {
 public:
  explicit ReaderPool(std::string path) : path_(std::move(path)) {}

  // Runs `read` on a connection of the pool inside one read transaction (one snapshot).
  template <class Reading>
  auto Read(Reading&& read) {
    Lease lease(*this);
    SqlConnection& db = *lease.connection;
    db.Prepared("BEGIN").Run();
    struct Ender {
      SqlConnection& db;
      ~Ender() {
        try {
          db.Prepared("COMMIT").Run();
        } catch (...) {
          // A read-only transaction has nothing to lose; the connection goes on.
        }
      }
    } ender{db};
    return read(db);
  }

 private:
  struct Lease {
    explicit Lease(ReaderPool& pool) : pool(pool), connection(pool.Take()) {}
    ~Lease() { pool.Give(std::move(connection)); }
    ReaderPool& pool;
    std::unique_ptr<SqlConnection> connection;
  };

  std::unique_ptr<SqlConnection> Take();
  void Give(std::unique_ptr<SqlConnection> connection);

  std::string path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace tumblor::server
