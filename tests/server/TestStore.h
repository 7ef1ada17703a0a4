#pragma once
// The store a server test runs on: SQLite in the test's data folder, or a fresh database of
// its own on the test run's PostgreSQL (started once for the run by scripts/test-postgres.sh,
// a CTest fixture; its URL in TUMBLOR_TEST_POSTGRES/url), dropped when the test ends.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "server/PgConnection.h"
#include "server/Storage.h"

namespace tumblor::testing {

enum class StoreKind { Sqlite, Postgresql };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgresql";
}

// The URL of the run's shared PostgreSQL (its postgres database, for administration).
inline std::string PostgresAdminUrl() {
  std::ifstream in(std::filesystem::path(TUMBLOR_TEST_POSTGRES) / "url");
  std::string url;
  std::getline(in, url);
  return url;
}

// `url`, the database part replaced by `database`.
inline std::string WithDatabase(const std::string& url, const std::string& database) {
  return url.substr(0, url.rfind('/') + 1) + database;
}

class TestStore {
 public:
  TestStore(StoreKind kind, const std::filesystem::path& dataDir) : kind_(kind), dataDir_(dataDir) {
    if (kind_ == StoreKind::Sqlite) return;
    admin_ = PostgresAdminUrl();
    static std::atomic<int> made{0};
    database_ = "t" + std::to_string(getpid()) + "_" + std::to_string(++made);
    server::PgConnection(admin_).Execute("CREATE DATABASE " + database_);
  }
  ~TestStore() {
    if (kind_ == StoreKind::Postgresql) {
      try {
        server::PgConnection(admin_).Execute("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
      } catch (const std::exception&) {
        // The cluster is removed at the end of the run anyway.
      }
    }
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  StoreKind Kind() const { return kind_; }
  // "" for the SQLite file the data folder holds by default.
  std::string Url() const { return kind_ == StoreKind::Sqlite ? "" : WithDatabase(admin_, database_); }
  // The server's flags for this store.
  std::vector<std::string> Flags() const {
    if (kind_ == StoreKind::Sqlite) return {};
    return {"--database", Url()};
  }
  std::unique_ptr<server::Storage> Open() const { return server::Storage::Open(Url(), dataDir_.string()); }
  // One integer of `sql` (standard SQL both databases take), read from outside the server.
  std::int64_t Count(const std::string& sql) const {
    if (kind_ == StoreKind::Postgresql) return server::PgConnection(Url()).Scalar(sql);
    sqlite3* db = nullptr;
    std::int64_t count = -1;
    const std::string path = (dataDir_ / "leaderboard.db").string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int64(statement, 0);
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
  }

 private:
  StoreKind kind_;
  std::filesystem::path dataDir_;
  std::string admin_;
  std::string database_;
};

}  // namespace tumblor::testing
