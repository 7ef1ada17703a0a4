/*
 * Makes SQLite the store behind the interface; what its constructor throws reaches Open's caller.
 */
#include "platform/SettingsStore.h"

#include "platform/SqliteSettingsStore.h"

namespace platform {

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file, std::chrono::milliseconds lockWait) {
  return std::make_unique<SqliteSettingsStore>(file, lockWait);
}

}  // namespace platform
