#include "platform/SettingsStore.h"

#include "platform/JournalSettingsStore.h"

namespace platform {

// SQLite would be a seventh of the page's code, for a few dozen keys (JournalSettingsStore).
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file, std::chrono::milliseconds lockWait) {
  return std::make_unique<JournalSettingsStore>(file, lockWait);
}

}  // namespace platform
