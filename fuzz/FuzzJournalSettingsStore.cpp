// The browser's settings journal: any file is read (a torn tail read past) or refused as broken;
// what was read, written whole, reads back the same.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/JournalSettingsStore.h"

namespace {

// The static initializer runs once per process, so each input reuses one folder. mkdtemp writes
// the final name over the X characters in place, which is why the pattern is a mutable string.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumblor-fuzz-journal-XXXXXX").string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::JournalSettingsStore;
  const std::filesystem::path file = Folder() / "settings.db";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store opens it, and trunc drops what the previous input left.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  platform::SettingsStore::Content read;
  try {
    JournalSettingsStore store(file, std::chrono::milliseconds(0));
    read = store.ReadAll();
    std::set<std::string> keys;
    for (const auto& [key, value] : read.values) keys.insert(key);
    store.Write(read.values, keys);
  } catch (const platform::SettingsStore::Failure& failure) {
    // Write is inside the try as well, so a failure to write back what was read also traps unless
    // it is put down to the file.
    if (!failure.brokenFile) __builtin_trap();
    return 0;
  }
  // The first store has gone out of scope by now, so this one has to load the values from the
  // file.
  if (JournalSettingsStore(file, std::chrono::milliseconds(0)).ReadAll().values != read.values) __builtin_trap();
  return 0;
}
