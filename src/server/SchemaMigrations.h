#pragma once
// The one place the server's schema is written down: an ordered list of steps, each with its
// SQL for SQLite and for PostgreSQL. A database records the steps it has taken in
// schema_migrations; the server takes the missing ones at start-up, each in a transaction of
// its own (both databases run DDL inside transactions), so a step that fails leaves the schema
// as the step before left it. On PostgreSQL an advisory lock makes servers that start together
// take each step once. A store of another feature joins by appending its step to Steps().
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tumblor::server {

enum class SqlDialect { Sqlite, Postgresql };

struct Migration {
  int version = 0;  // 1, 2, ...: the order steps are taken in
  std::string_view name;
  std::string_view sqlite;
  std::string_view postgresql;
};

// How the migrations reach a database: SQL run as it is, and a query of one integer.
struct SqlRunner {
  std::function<void(const std::string&)> execute;
  std::function<std::int64_t(const std::string&)> scalar;
};

class SchemaMigrations {
 public:
  SchemaMigrations() = delete;

  static const std::vector<Migration>& Steps();
  // Takes the steps of `steps` the database has not taken. Throws std::runtime_error naming
  // the step that failed (its transaction rolled back), or when the database holds steps this
  // server does not know (a newer server's).
  static void Apply(SqlDialect dialect, const SqlRunner& run, const std::vector<Migration>& steps = Steps());
  // The highest step taken, 0 for a new database.
  static std::int64_t Version(const SqlRunner& run);
};

}  // namespace tumblor::server
