/*
 * Takes a prepared statement through its cycle of bind, step and read. Columns may be read only
 * after Step gave true. Step resets the statement when the rows end or an error comes; a caller
 * that stops earlier calls Run, which drops the remaining rows and so gets there too.
 */
#include "server/SqlStatement.h"

#include <stdexcept>

namespace tumblor::server {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
  Check(sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                           nullptr));
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

bool SqlStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  // The reset ends the statement's read; a further Step would run it from the start with the same
  // values.
  sqlite3_reset(statement_);
  if (code != SQLITE_DONE) Check(code);
  return false;
}

void SqlStatement::Run() {
  while (Step()) {
  }
}

std::string SqlStatement::Text(int column) const {
  // The text is fetched before its length, so that the byte count is that of the UTF-8 form. NULL
  // becomes an empty string; IsNull tells the two apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::string SqlStatement::Blob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

void SqlStatement::BindOne(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }

void SqlStatement::BindOne(int index, std::string_view value) {
  // TRANSIENT makes SQLite copy the bytes, so a temporary may be gone before Step.
  Check(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqlStatement::BindOne(int index, BlobView value) {
  Check(sqlite3_bind_blob(statement_, index, value.data, value.size, SQLITE_TRANSIENT));
}

void SqlStatement::Check(int code) const {
  if (code != SQLITE_OK) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

}  // namespace tumblor::server
