#include "platform/Settings.h"

#include <ctime>

#include "platform/DurableFiles.h"
#include "platform/Log.h"

namespace platform {

namespace {

using Failure = SettingsStore::Failure;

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

// ---- Settings -------------------------------------------------------------------------------

Settings::Settings() = default;

Settings::Settings(const std::filesystem::path& file, Log& log, std::chrono::milliseconds lockWait,
                   SettingsStore::Opener open)
    : file_(file), log_(&log), lockWait_(lockWait), open_(open) {
  Load();
}

Settings::~Settings() = default;

void Settings::Open() {
  auto store = open_(file_, lockWait_);
  auto content = store->ReadAll();
  store->PrepareForSaves();
  store_ = std::move(store);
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
      values = open_(copy, std::chrono::milliseconds(0))->ReadAll().values;
    } catch (const Failure&) {
      values.clear();
    }
  }
  std::filesystem::remove_all(dir, error);
  return values;
}

void Settings::RetryOpen() {
  try {
    auto store = open_(file_, std::chrono::milliseconds(0));
    if (store->ReadAll().values != readAtStart_) {
      // The other session saved after this one read its copy: everything this session holds
      // grew from older values, and written over the newer ones it would cost the player.
      cutOff_ = true;
      log_->Error("Settings : " + file_.string() +
                  " holds data this session could not read at start; the session is not saved");
      return;
    }
    store->PrepareForSaves();
    store_ = std::move(store);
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
  if (!store_ && startedWithoutStore_) RetryOpen();
  // Still without its store, the session goes on unsaved, as the player was told.
  if (cutOff_ || (!store_ && startedWithoutStore_)) return false;
  try {
    std::error_code ignored;
    if (storeGone_ || (store_ && !std::filesystem::exists(file_, ignored))) MakeStoreAgain();
    if (!store_) throw Failure("store unavailable", false);
    store_->Write(values_, changed_);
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
  store_.reset();
  storeGone_ = true;
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  auto store = open_(file_, std::chrono::milliseconds(0));
  store->ReadAll();
  store->PrepareForSaves();
  store_ = std::move(store);
  storeGone_ = false;
  for (const auto& [key, value] : values_) changed_.insert(key);
  log_->Warning("Settings : " + file_.string() + " was gone; made again with the whole state");
}

}  // namespace platform
