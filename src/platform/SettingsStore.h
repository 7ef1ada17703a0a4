#pragma once
// Where Settings keeps its values: a file that holds every key, written one transaction at a
// time (all the keys of a save or none). The desktop keeps them in SQLite; the browser, whose
// every byte is downloaded, in a journal of its own (JournalSettingsStore). The build chooses
// the store's kind (SettingsStore::Open, in native/ or web/), as it chooses the other seams.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  // A failed open, read or write. `brokenFile` marks failures that say the file itself is
  // unusable (not a store, corrupt, not our layout), as opposed to a lock or a full disk, which
  // must never cost the player a good store.
  struct Failure : std::runtime_error {
    Failure(const std::string& message, bool brokenFile, bool diskFull = false, bool locked = false)
        : std::runtime_error(message), brokenFile(brokenFile), diskFull(diskFull), locked(locked) {}
    bool brokenFile;
    bool diskFull;
    bool locked;  // another session holds the store
  };
  struct Unreadable {
    std::string key;
    std::string what;  // what the record holds, for the log
    std::string text;  // the record's value as text
  };
  struct Content {
    std::map<std::string, Value> values;
    std::vector<Unreadable> unreadable;  // the records of an unexpected type
  };
  // Opens (or creates) the store at `file`, writing nothing to a file that already holds
  // something, so that a store found broken goes aside as it was; waits up to `lockWait` for
  // another session's lock, which it then holds until its end.
  using Opener = std::unique_ptr<SettingsStore> (*)(const std::filesystem::path& file, std::chrono::milliseconds lockWait);
  // The kind of store this build keeps.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file, std::chrono::milliseconds lockWait);

  virtual ~SettingsStore() = default;
  virtual Content ReadAll() = 0;
  // Called once the whole store has been read, before the first Write.
  virtual void PrepareForSaves() = 0;
  // Writes the current value of each of `keys` (of the whole state `values`), or deletes it
  // when absent, in one transaction.
  virtual void Write(const std::map<std::string, Value>& values, const std::set<std::string>& keys) = 0;
};

}  // namespace platform
