// The reader that carries a browser player's SQLite store over: any bytes are read through or
// refused as a broken file, never read past their end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SqliteFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!platform::SqliteFileReader::Holds(bytes)) return 0;
  try {
    platform::SqliteFileReader(bytes).Settings();
  } catch (const platform::SettingsStore::Failure& failure) {
    if (!failure.brokenFile) __builtin_trap();  // nothing but the file itself can be wrong here
  }
  return 0;
}
