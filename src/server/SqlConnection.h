#pragma once
// One SQLite connection and its prepared statements, each prepared once on first use. Not
// shared between threads: the storage gives the writer one and each reader one of its own.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/SqlStatement.h"

namespace tumblor::server {

class SqlConnection {
 public:
  // Opens (creating when `create`) the database file; throws std::runtime_error.
  SqlConnection(const std::string& path, bool create);
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // Runs SQL that takes no values (schema, pragmas, transaction control).
  void Execute(std::string_view sql);
  SqlStatement& Prepared(std::string_view sql);
  std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<SqlStatement>> statements_;
};

}  // namespace tumblor::server
