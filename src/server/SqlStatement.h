#pragma once
// One prepared statement: values are bound by position (never spliced into the SQL), and it is
// reset for its next use when a run of it ends. Errors throw std::runtime_error.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tumblor::server {

class SqlStatement {
 public:
  // Bytes bound as a BLOB (a digest).
  struct BlobView {
    const void* data;
    int size;
  };
  static BlobView AsBlob(const void* data, size_t size) { return {data, static_cast<int>(size)}; }

  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // Binds the values to ?1, ?2, ... in order, after clearing what the last run left.
  template <class... Values>
  SqlStatement& Bind(const Values&... values) {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    int index = 1;
    (BindOne(index++, values), ...);
    return *this;
  }
  // The next row: true while there is one.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::string Text(int column) const;
  std::string Blob(int column) const;

 private:
  void BindOne(int index, std::int64_t value);
  void BindOne(int index, int value) { BindOne(index, static_cast<std::int64_t>(value)); }
  void BindOne(int index, std::string_view value);
  void BindOne(int index, const std::string& value) { BindOne(index, std::string_view(value)); }
  void BindOne(int index, const char* value) { BindOne(index, std::string_view(value)); }
  void BindOne(int index, BlobView value);
  void Check(int code) const;

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace tumblor::server
