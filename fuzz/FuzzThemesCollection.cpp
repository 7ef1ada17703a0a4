// The theme catalogue reader: malformed text throws, it never crashes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "themes/ThemesCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto collection = tumblor::ThemesCollection::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (collection.themes.empty()) __builtin_trap();
  } catch (const std::exception&) {
  }
  return 0;
}
