#pragma once
// One connection to PostgreSQL (libpq) and its prepared statements, each prepared once on
// first use. Values are bound by position ($1, $2, ...), never spliced into the SQL. Not
// shared between threads: PgPool lends each to one at a time.
//
// A statement that fails because the database cannot be reached (the connection lost, the
// server shutting down or not yet accepting, too many connections, a statement past its
// time) throws StorageUnavailable; any other refusal throws PgError with its SQLSTATE.
#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/PgError.h"
#include "server/PgResult.h"
#include "server/StorageUnavailable.h"

namespace tumblor::server {

class PgConnection {
 public:
  // Bytes bound as a bytea.
  struct Bytes {
    std::string_view bytes;
  };
  // The time a statement may take and how soon a dead network is noticed, before the URL's
  // own settings (which win).
  static constexpr int kStatementMilliseconds = 5000;

  // Connects to a postgresql:// URL (or a libpq connection string); throws StorageUnavailable.
  explicit PgConnection(const std::string& url);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs SQL that takes no values (transaction control, the schema; several statements).
  void Execute(const std::string& sql);
  // One integer of a query that takes no values.
  std::int64_t Scalar(const std::string& sql);
  template <class... Values>
  PgResult Query(std::string_view sql, const Values&... values) {
    std::vector<std::optional<std::string>> texts;
    (texts.push_back(Text(values)), ...);
    return Run(sql, texts);
  }
  // COPY ... FROM STDIN: `next` fills its argument with the next rows (text format) and
  // returns false when there are no more.
  void CopyIn(const std::string& sql, const std::function<bool(std::string&)>& next);
  bool Broken() const { return PQstatus(connection_) != CONNECTION_OK; }

  // Runs `work` between `begin` and COMMIT, rolled back when it throws; a transaction that met
  // a deadlock or a serialization failure is tried again whole, up to kTries times.
  static constexpr int kTries = 3;
  template <class Work>
  auto InTransaction(Work&& work, const std::string& begin = "BEGIN") {
    for (int attempt = 1;; ++attempt) {
      Execute(begin);
      try {
        auto result = work();
        Execute("COMMIT");
        return result;
      } catch (const PgError& fault) {
        Execute("ROLLBACK");
        if (!fault.Transient() || attempt == kTries) throw;
      } catch (const StorageUnavailable&) {
        throw;
      } catch (...) {
        Execute("ROLLBACK");
        throw;
      }
    }
  }

 private:
  static std::optional<std::string> Text(std::int64_t value) { return std::to_string(value); }
  static std::optional<std::string> Text(int value) { return std::to_string(value); }
  static std::optional<std::string> Text(std::string_view value) { return std::string(value); }
  static std::optional<std::string> Text(const std::string& value) { return value; }
  static std::optional<std::string> Text(const char* value) { return std::string(value); }
  static std::optional<std::string> Text(const std::optional<std::string>& value) { return value; }
  static std::optional<std::string> Text(Bytes value);

  PgResult Run(std::string_view sql, const std::vector<std::optional<std::string>>& values);
  // `result` when it succeeded; else throws what its failure is.
  PgResult Checked(PGresult* result);
  [[noreturn]] void Fail(const std::string& sqlState, const std::string& message);

  PGconn* connection_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;  // SQL -> statement name
};

}  // namespace tumblor::server
