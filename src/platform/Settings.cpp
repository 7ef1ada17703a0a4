#include "platform/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/DurableFiles.h"
#include "platform/Log.h"

namespace platform {

namespace {

// A failed SQLite call. `brokenFile` marks failures that say the file itself is unusable
// (not a database, corrupt, not our layout), as opposed to a lock or a full disk, which must
// never cost the player a good store.
struct Failure : std::runtime_error {
  Failure(const std::string& message, bool brokenFile, int code = SQLITE_ERROR)
      : std::runtime_error(message),
        brokenFile(brokenFile),
        diskFull((code & 0xff) == SQLITE_FULL),
        locked((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {}
  bool brokenFile;
  bool diskFull;
  bool locked;  // another session holds the store
};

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

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::string ColumnText(sqlite3_stmt* row, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// The value of a row, or nothing for one the game never writes (a real, a blob, a null, an
// integer past 32 bits); `what` then names it for the log.
std::optional<Settings::Value> ColumnValue(sqlite3_stmt* row, int column, std::string& what) {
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

// "<file>.broken-<local time>", with a counter when that name is taken: an earlier broken
// store is evidence and is never overwritten.
std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  std::string base = file.string() + ".broken-" + LocalStamp();
  std::filesystem::path name = base;
  for (int n = 1; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// A journal holds part of the store's content: it goes aside with the broken file, where
// SQLite would otherwise delete it as stale beside the fresh, empty one.
void MoveJournals(const std::filesystem::path& file, const std::filesystem::path& aside) {
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-journal"}) {
    std::filesystem::path journal = file.string() + suffix;
    if (std::filesystem::exists(journal, ignored)) std::filesystem::rename(journal, aside.string() + suffix, ignored);
  }
}

}  // namespace

// ---- The SQLite file ------------------------------------------------------------------------

struct Settings::Database {
  struct Unreadable {
    std::string key;
    std::string what;  // what the row holds, for the log
    std::string text;  // the row as SQLite writes it out as text
  };
  struct Content {
    std::map<std::string, Value> values;
    std::vector<Unreadable> unreadable;  // the rows of an unexpected type
  };

  // Opens the file and checks its layout, writing nothing to a file that already has one, so
  // that a store found broken goes aside as it was. Waits up to `lockWait` for a lock.
  Database(const std::filesystem::path& file, std::chrono::milliseconds lockWait);
  Content ReadAll();
  // Called once the whole store has been read.
  void PrepareForSaves();
  // Writes the current value of each key, or deletes it when absent, in one transaction.
  void Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys);

 private:
  [[noreturn]] void Fail(int code) const {
    throw Failure(sqlite3_errmsg(db_.get()), SaysFileIsBroken(code), code);
  }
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

Settings::Database::Database(const std::filesystem::path& file, std::chrono::milliseconds lockWait) {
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

void Settings::Database::PrepareForSaves() {
  // WAL: a save is one append, and a writer killed mid-save leaves only an uncommitted tail
  // that the next open ignores. synchronous=NORMAL skips the fsync per commit: a power cut
  // may lose the latest saves but never leaves a half-written store.
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // The log is copied into the store after the commit that takes it past kWalCheckpointBytes,
  // and the next save writes it again from its start; a log grown past kWalBytes by one large
  // save is cut back to that size then. On a full disk the space the log holds is reused.
  Exec(("PRAGMA wal_autocheckpoint=" + std::to_string(std::max<std::int64_t>(1, kWalCheckpointBytes / PageSize())))
           .c_str());
  Exec(("PRAGMA journal_size_limit=" + std::to_string(kWalBytes)).c_str());
  // A save must not stall a frame for long: one that meets a lock fails and the next retries.
  Check(sqlite3_busy_timeout(db_.get(), 100));
  Check(sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
}

void Settings::Database::CheckIntegrity() {
  Statement check = Prepare("PRAGMA quick_check");
  int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) Fail(code);
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") throw Failure(verdict, true);
}

// The store's table as this game makes it, or no table at all (a new file). Anything else (the
// table renamed, its columns changed, another program's file) is not ours to write into.
void Settings::Database::CheckLayout() {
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

std::vector<std::string> Settings::Database::Texts(const char* sql) {
  Statement query = Prepare(sql);
  std::vector<std::string> values;
  int code;
  while ((code = sqlite3_step(query.get())) == SQLITE_ROW) values.push_back(ColumnText(query.get(), 0));
  if (code != SQLITE_DONE) Fail(code);
  return values;
}

std::int64_t Settings::Database::PageSize() {
  Statement pageSize = Prepare("PRAGMA page_size");
  int code = sqlite3_step(pageSize.get());
  if (code != SQLITE_ROW) Fail(code);
  return sqlite3_column_int64(pageSize.get(), 0);
}

Statement Settings::Database::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  Check(sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr));
  return Statement(raw);
}

Settings::Database::Content Settings::Database::ReadAll() {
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

void Settings::Database::BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // Explicit length: keys and values may hold NUL bytes.
  Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void Settings::Database::Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);  // keeps the step's error message for Fail
  if (code != SQLITE_DONE) Fail(code);
}

void Settings::Database::Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys) {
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

// ---- Settings -------------------------------------------------------------------------------

Settings::Settings() = default;

Settings::Settings(const std::filesystem::path& file, Log& log, std::chrono::milliseconds lockWait)
    : file_(file), log_(&log), lockWait_(lockWait) {
  Load();
}

Settings::~Settings() = default;

void Settings::Open() {
  auto db = std::make_unique<Database>(file_, lockWait_);
  auto content = db->ReadAll();
  db->PrepareForSaves();
  db_ = std::move(db);
  values_ = std::move(content.values);
  for (auto& row : content.unreadable) {
    KeepAside(row.key, row.what, row.text);
    // Read as absent, and stored so with the copy: the next start finds the key clean, and
    // neither copies it nor reports it again.
    changed_.insert(row.key);
  }
}

// The game's next write of `key` would replace the row: a copy of it as text goes under a key
// of its own with the next save.
void Settings::KeepAside(const std::string& key, const std::string& what, const std::string& text) {
  std::string base = key + ".broken-" + LocalStamp(), aside = base;
  for (int n = 2; values_.count(aside); ++n) aside = base + "-" + std::to_string(n);
  SetString(aside, text);
  log_->Error("Settings : " + key + " holds " + what + ", read as absent, kept as " + aside);
}

void Settings::Load() {
  try {
    Open();
  } catch (const Failure& failure) {
    if (failure.brokenFile) {
      MoveAside(failure.what());
    } else {
      StartWithoutStore(failure.what(), failure.locked);
    }
  }
}

void Settings::StartWithoutStore(const std::string& reason, bool locked) {
  startedWithoutStore_ = true;
  readAtStart_ = ReadCopy();
  values_ = readAtStart_;
  log_->Error("Settings : cannot open " + file_.string() + " (" + reason + "), its " +
              std::to_string(values_.size()) + " values read from a copy; this session does not save until it can");
  SetTrouble(locked ? SaveTrouble::AnotherCopy : SaveTrouble::CannotWrite);
}

// A store held by another session (or in a folder this one cannot write) is still read, from a
// copy of its files elsewhere: the player sees their progress. Nothing when even that fails.
std::map<std::string, Settings::Value> Settings::ReadCopy() const {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return {};
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error) /
                                    ("tumblor-store-" + LocalStamp() + "-" +
                                     std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(dir, error);
  const std::filesystem::path copy = dir / file_.filename();
  std::map<std::string, Value> values;
  std::filesystem::copy_file(file_, copy, error);
  if (!error) {
    std::filesystem::copy_file(file_.string() + "-wal", copy.string() + "-wal", error);
    try {
      values = Database(copy, std::chrono::milliseconds(0)).ReadAll().values;
    } catch (const Failure&) {
      values.clear();
    }
  }
  std::filesystem::remove_all(dir, error);
  return values;
}

void Settings::RetryOpen() {
  try {
    auto db = std::make_unique<Database>(file_, std::chrono::milliseconds(0));
    if (db->ReadAll().values != readAtStart_) {
      // The other session saved after this one read its copy: everything this session holds
      // grew from older values, and written over the newer ones it would cost the player.
      cutOff_ = true;
      log_->Error("Settings : " + file_.string() +
                  " holds data this session could not read at start; the session is not saved");
      return;
    }
    db->PrepareForSaves();
    db_ = std::move(db);
    log_->Info("Settings : " + file_.string() + " is free; this session saves from now on");
  } catch (const Failure&) {
    // Still locked or unreadable: the next save tries again.
  }
}

void Settings::MoveAside(const std::string& reason) {
  std::string line = "Settings : cannot read " + file_.string() + " (" + reason + ")";
  std::filesystem::path aside = FreeAsideName(file_);
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    line += ", cannot move it aside: " + error.message();
  } else {
    MoveJournals(file_, aside);
    line += ", moved to " + aside.string();
  }
  try {
    Open();
  } catch (const Failure& failure) {
    line += "; settings stay in memory: " + std::string(failure.what());
  }
  log_->Error(line);
}

bool Settings::HasKey(const std::string& key) const { return Find(key) != nullptr; }

const Settings::Value* Settings::Find(const std::string& key) const {
  if (!KeyRead.Empty()) KeyRead.Invoke(key);
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  const Value* value = Find(key);
  auto* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  const Value* value = Find(key);
  auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { Set(key, value); }

void Settings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Settings::Set(const std::string& key, Value value) {
  auto found = values_.find(key);
  if (found != values_.end() && found->second == value) return;  // nothing new to write
  values_.insert_or_assign(key, std::move(value));
  changed_.insert(key);
}

void Settings::DeleteKey(const std::string& key) {
  values_.erase(key);
  changed_.insert(key);
}

bool Settings::ReleaseSaves() { return --holds_ > 0 || Save(); }

bool Settings::Save() {
  if (holds_ > 0) return true;
  if (file_.empty() || changed_.empty()) {
    changed_.clear();
    return true;
  }
  if (cutOff_) return false;
  if (!db_ && startedWithoutStore_) RetryOpen();
  // Still without its store, the session goes on unsaved, as the player was told.
  if (cutOff_ || (!db_ && startedWithoutStore_)) return false;
  try {
    std::error_code ignored;
    if (storeGone_ || (db_ && !std::filesystem::exists(file_, ignored))) MakeStoreAgain();
    if (!db_) throw Failure("store unavailable", false);
    db_->Write(values_, changed_);
    changed_.clear();  // kept on failure, so the next save retries these keys
    DurableFiles::Flush();
    if (trouble_ != SaveTrouble::None) log_->Info("Settings : saved again");
    SetTrouble(SaveTrouble::None);
    return true;
  } catch (const Failure& failure) {
    if (trouble_ == SaveTrouble::None)
      log_->Error("Settings : save failed (" + std::string(failure.what()) + "), kept in memory; each save tries again");
    SetTrouble(failure.diskFull ? SaveTrouble::DiskFull : SaveTrouble::CannotWrite);
    return false;
  }
}

void Settings::SetTrouble(SaveTrouble trouble) {
  if (trouble_ == trouble) return;
  trouble_ = trouble;
  SaveTroubleChanged.Invoke(trouble);
}

void Settings::MakeStoreAgain() {
  db_.reset();
  storeGone_ = true;
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  auto db = std::make_unique<Database>(file_, std::chrono::milliseconds(0));
  db->ReadAll();
  db->PrepareForSaves();
  db_ = std::move(db);
  storeGone_ = false;
  for (const auto& [key, value] : values_) changed_.insert(key);
  log_->Warning("Settings : " + file_.string() + " was gone; made again with the whole state");
}

}  // namespace platform
