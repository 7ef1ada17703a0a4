#pragma once
// Persisted key-value settings: integer and string values under string keys.
//
// Values live in memory; Save() writes every key whose value changed since the last save in
// one transaction of its SettingsStore, so a crash or a kill never leaves a half-written store. A store file that
// cannot be read is moved aside under a new name and the game starts empty, with one error
// line in the log; a single row of an unexpected type only makes that key read as absent, and
// with the next save its text is kept under "<key>.broken-<time>" and the row removed, so
// however many starts follow there is one copy and one log line.
// A session holds the store's lock from its opening to its end. A store locked by another
// session (a second instance of the game) is waited for; if it stays locked (or its folder
// cannot be written) the session reads it from a copy of its files, runs in memory and does
// not save (SaveTrouble::AnotherCopy); once the store is free it takes it over, unless the
// other session saved in the meantime: it never writes over data it did not read.
//
// A save that fails (a full disk, a lock) keeps every unsaved change in memory for the next
// save, and raises SaveTroubleChanged once, not once a save; a save that succeeds again raises
// it with None. A store file that went away while the game runs (its folder removed) is made
// again, with every value the session holds.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/CallbackList.h"
#include "platform/SettingsStore.h"

namespace platform {

class Log;

class Settings {
 public:
  using Value = SettingsStore::Value;
  // Why saves do not reach the disk, for the player.
  enum class SaveTrouble { None, DiskFull, CannotWrite, AnotherCopy };
  // The write-ahead log is copied into the store after the commit that takes it past
  // kWalCheckpointBytes, so it stays under kWalBytes unless one save alone is larger.
  static constexpr std::int64_t kWalCheckpointBytes = 16 * 1024;
  static constexpr std::int64_t kWalBytes = 64 * 1024;

  // An in-memory store that is never written anywhere (tests).
  Settings();
  static constexpr std::chrono::milliseconds kLockWait{4000};

  // Opens (or creates) the store at `file`, waiting up to `lockWait` for another process's lock;
  // `open` makes the store of the build's kind (tests choose one).
  Settings(const std::filesystem::path& file, Log& log, std::chrono::milliseconds lockWait = kLockWait,
           SettingsStore::Opener open = SettingsStore::Open);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Reads of one key; each tells KeyRead. (Walking All() reads no key in particular.)
  bool HasKey(const std::string& key) const;
  // The value under `key`, or null when absent.
  const Value* Find(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  // Writes every changed key to disk in one transaction. Returns false (and logs) on failure.
  // While saves are held, it writes nothing and returns true: the keys wait for the release.
  bool Save();
  // Saves asked for between a hold and its release reach the disk together, in the one
  // transaction of the last release (SaveTogether), so that what a reward marks and what it
  // pays are stored as a whole or not at all.
  void HoldSaves() { ++holds_; }
  bool ReleaseSaves();
  // True when a change has not reached the disk yet (no save since, or a failed one).
  bool HasUnsaved() const { return !changed_.empty(); }
  SaveTrouble Trouble() const { return trouble_; }
  CallbackList<SaveTrouble> SaveTroubleChanged;

  const std::map<std::string, Value>& All() const { return values_; }
  // Raised with the key of every read above, for a check that the game reads only the keys it
  // lists; nothing listens in a game.
  mutable CallbackList<const std::string&> KeyRead;
  const std::filesystem::path& File() const { return file_; }

 private:
  void Open();  // throws on failure; Load reports it
  void Load();
  // Marks `key` for the next save only when its value is new.
  void Set(const std::string& key, Value value);
  void MoveAside(const std::string& reason);
  // The store could not be opened for `reason`; `locked`: another session holds it.
  void StartWithoutStore(const std::string& reason, bool locked);
  std::map<std::string, Value> ReadCopy() const;
  void KeepAside(const std::string& key, const std::string& what, const std::string& text);
  // For a session that started without its store: opens it if it can now, and takes it over
  // only when it is empty.
  void RetryOpen();
  // The store file went away: a new one, with every value, goes where it was.
  void MakeStoreAgain();
  void SetTrouble(SaveTrouble trouble);

  std::map<std::string, Value> values_;
  std::set<std::string> changed_;
  std::filesystem::path file_;
  Log* log_ = nullptr;
  std::chrono::milliseconds lockWait_{0};
  SettingsStore::Opener open_ = SettingsStore::Open;
  std::unique_ptr<SettingsStore> store_;
  bool startedWithoutStore_ = false;
  std::map<std::string, Value> readAtStart_;  // a session started without its store: what it read
  bool cutOff_ = false;  // the store holds data this session never read: it is not written
  int holds_ = 0;
  bool storeGone_ = false;  // made again at the next save
  SaveTrouble trouble_ = SaveTrouble::None;
};

}  // namespace platform
