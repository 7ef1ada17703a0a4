#pragma once
// The desktop's settings store: one SQLite table, key and value, in write-ahead mode, locked
// by its session from the first read to the close. Not built into the browser edition.
#include <sqlite3.h>

#include <cstdint>

#include "platform/SettingsStore.h"

namespace platform {

class SqliteSettingsStore : public SettingsStore {
 public:
  SqliteSettingsStore(const std::filesystem::path& file, std::chrono::milliseconds lockWait);
  Content ReadAll() override;
  void PrepareForSaves() override;
  void Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys) override;

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  [[noreturn]] void Fail(int code) const;
  void Check(int code) const {
    if (code != SQLITE_OK) Fail(code);
  }
  void Exec(const char* sql) { Check(sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr)); }
  Statement Prepare(const char* sql);
  std::int64_t PageSize();
  void BindText(sqlite3_stmt* statement, int index, const std::string& text);
  void Run(sqlite3_stmt* statement);
  void CheckIntegrity();
  void CheckLayout();
  std::vector<std::string> Texts(const char* sql);  // the first column of every row

  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement begin_;
  Statement commit_;
  Statement upsert_;
  Statement erase_;
};

}  // namespace platform
