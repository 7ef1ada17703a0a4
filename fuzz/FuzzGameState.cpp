// The game-state reader: text it accepts must write back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/GameStateTumblor.h"
#include "progress/JsonObjectReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tumblor::GameStateTumblor state;
  try {
    state.FromText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const tumblor::JsonObjectReader::Error&) {
    return 0;
  }
  std::string written = state.ToText();
  tumblor::GameStateTumblor again;
  again.FromText(written);
  if (again.ToText() != written) std::abort();
  return 0;
}
