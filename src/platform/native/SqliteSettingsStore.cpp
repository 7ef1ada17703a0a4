#include "platform/SqliteSettingsStore.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/Settings.h"

namespace platform {

namespace {

bool SaysFileIsBroken(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a statement that does not fit the file's tables
      return true;
    default:
      return false;
  }
}

// The store is a handful of pages, yet SQLite sets aside twenty per open file up front (twice
// here: the integrity check opens the temporary database as well); pages are allocated as
// they are used instead. The setting must precede SQLite's start: once any code has used it,
// the call fails harmlessly and the default stays.
void AllocatePagesOnDemand() {
  [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// The value of a row, or nothing for one the game never writes (a real, a blob, a null, an
// integer past 32 bits); `what` then names it for the log.
std::optional<SettingsStore::Value> ColumnValue(sqlite3_stmt* row, int column, std::string& what) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 value = sqlite3_column_int64(row, column);
      if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
      what = "an integer past 32 bits";
      return std::nullopt;
    }
    case SQLITE_TEXT:
      return ColumnText(row, column);
    case SQLITE_FLOAT: what = "a real number"; return std::nullopt;
    case SQLITE_BLOB: what = "a blob"; return std::nullopt;
    default: what = "a null"; return std::nullopt;
  }
}

}  // namespace

void SqliteSettingsStore::Fail(int code) const {
  const int primary = code & 0xff;
  throw Failure(sqlite3_errmsg(db_.get()), SaysFileIsBroken(code), primary == SQLITE_FULL,
                primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file, std::chrono::milliseconds lockWait) {
  AllocatePagesOnDemand();
  sqlite3* raw = nullptr;
  int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  Check(opened);
  Check(sqlite3_busy_timeout(db_.get(), static_cast<int>(lockWait.count())));
  // Closing checkpoints the write-ahead log into the main file; not into a broken one.
  Check(sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
  // The store belongs to one session: its lock is taken by the first read and held until the
  // close, so a save makes no lock calls and the write-ahead log's index lives in this
  // process's memory (no shared -shm file). Two sessions sharing it would each write back
  // their own board and record over the other's.
  Exec("PRAGMA locking_mode=EXCLUSIVE");
  CheckIntegrity();
  CheckLayout();
  // No type on `value`, so integers and text keep their own storage class.
  Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
  // A game saves every turn: the transaction's own statements are compiled once, not per save.
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  upsert_ = Prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  erase_ = Prepare("DELETE FROM settings WHERE key = ?1");
}

void SqliteSettingsStore::PrepareForSaves() {
  // WAL: a save is one append, and a writer killed mid-save leaves only an uncommitted tail
  // that the next open ignores. synchronous=NORMAL skips the fsync per commit: a power cut
  // may lose the latest saves but never leaves a half-written store.
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // The log is copied into the store after the commit that takes it past kWalCheckpointBytes,
  // and the next save writes it again from its start; a log grown past kWalBytes by one large
  // save is cut back to that size then. On a full disk the space the log holds is reused.
  Exec(("PRAGMA wal_autocheckpoint=" + std::to_string(std::max<std::int64_t>(1, Settings::kWalCheckpointBytes / PageSize())))
           .c_str());
  Exec(("PRAGMA journal_size_limit=" + std::to_string(Settings::kWalBytes)).c_str());
  // A save must not stall a frame for long: one that meets a lock fails and the next retries.
  Check(sqlite3_busy_timeout(db_.get(), 100));
  Check(sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
}

void SqliteSettingsStore::CheckIntegrity() {
  Statement check = Prepare("PRAGMA quick_check");
  int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) Fail(code);
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") throw Failure(verdict, true);
}

// The store's table as this game makes it, or no table at all (a new file). Anything else (the
// table renamed, its columns changed, another program's file) is not ours to write into.
void SqliteSettingsStore::CheckLayout() {
  const std::vector<std::string> tables =
      Texts("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  const auto List = [](const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
  };
  if (tables.empty()) return;
  if (std::find(tables.begin(), tables.end(), "settings") == tables.end())
    throw Failure("no table settings, the file holds " + List(tables), true);
  // Each column's name and its place in the primary key.
  const std::vector<std::string> columns = Texts("SELECT name || ':' || pk FROM pragma_table_info('settings')");
  if (columns != std::vector<std::string>{"key:1", "value:0"}) {
    throw Failure("the table settings has the columns " + List(Texts("SELECT name FROM pragma_table_info('settings')")) +
                      ", not key (its primary key) and value",
                  true);
  }
}

std::vector<std::string> SqliteSettingsStore::Texts(const char* sql) {
  Statement query = Prepare(sql);
  std::vector<std::string> values;
  int code;
  while ((code = sqlite3_step(query.get())) == SQLITE_ROW) values.push_back(ColumnText(query.get(), 0));
  if (code != SQLITE_DONE) Fail(code);
  return values;
}

std::int64_t SqliteSettingsStore::PageSize() {
  Statement pageSize = Prepare("PRAGMA page_size");
  int code = sqlite3_step(pageSize.get());
  if (code != SQLITE_ROW) Fail(code);
  return sqlite3_column_int64(pageSize.get(), 0);
}

SqliteSettingsStore::Statement SqliteSettingsStore::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  Check(sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr));
  return Statement(raw);
}

SqliteSettingsStore::Content SqliteSettingsStore::ReadAll() {
  Statement select = Prepare("SELECT key, value FROM settings");
  Content content;
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0), what;
    if (auto value = ColumnValue(select.get(), 1, what))
      content.values.emplace(std::move(key), std::move(*value));
    else
      content.unreadable.push_back({std::move(key), std::move(what), ColumnText(select.get(), 1)});
  }
  if (code != SQLITE_DONE) Fail(code);
  return content;
}

void SqliteSettingsStore::BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // Explicit length: keys and values may hold NUL bytes.
  Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void SqliteSettingsStore::Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);  // keeps the step's error message for Fail
  if (code != SQLITE_DONE) Fail(code);
}

void SqliteSettingsStore::Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys) {
  Run(begin_.get());
  try {
    for (const auto& key : keys) {
      auto found = values.find(key);
      sqlite3_stmt* statement = found == values.end() ? erase_.get() : upsert_.get();
      BindText(statement, 1, key);
      if (found != values.end()) {
        if (auto* number = std::get_if<int>(&found->second))
          Check(sqlite3_bind_int(statement, 2, *number));
        else
          BindText(statement, 2, std::get<std::string>(found->second));
      }
      Run(statement);
    }
    Run(commit_.get());
  } catch (const Failure&) {
    // A failed COMMIT (a lock, a full disk) leaves the transaction open.
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace platform
