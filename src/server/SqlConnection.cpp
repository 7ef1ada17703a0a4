/*
 * Opens a SQLite file and keeps one compiled statement per SQL text, throwing SQLite's message
 * when a call fails.
 */
#include "server/SqlConnection.h"

#include <stdexcept>

namespace tumblor::server {

SqlConnection::SqlConnection(const std::string& path, bool create) {
  // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use it at once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // A failed open can still leave a handle, and the destructor does not run when the constructor
    // throws.
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the database " + path + ": " + why);
  }
  // A reader and the writer meet at the WAL's checkpoint; waiting beats failing there.
  sqlite3_busy_timeout(db_, 5000);
}

SqlConnection::~SqlConnection() {
  // Statements go first: sqlite3_close refuses while one is not finalized.
  statements_.clear();
  sqlite3_close(db_);
}

void SqlConnection::Execute(std::string_view sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error("SQLite: " + why);
  }
}

// The reference stays good as the map grows, since the statement sits behind a pointer. The same
// text gives the same statement, so one use must be finished before the next begins.
SqlStatement& SqlConnection::Prepared(std::string_view sql) {
  auto found = statements_.find(std::string(sql));
  if (found == statements_.end())
    found = statements_.emplace(std::string(sql), std::make_unique<SqlStatement>(db_, sql)).first;
  return *found->second;
}

}  // namespace tumblor::server
