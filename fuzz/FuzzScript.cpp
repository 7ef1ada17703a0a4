// The automation driver: any script is parsed, and a short one (few frames, no files written)
// is also run against the real game. It must either work or stop with a line-numbered error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ScriptDriver.h"

namespace {

// Keeps a run to a few hundred frames, in memory only.
bool ShortAndHarmless(const std::vector<tumblor::ScriptDriver::Command>& commands) {
  if (commands.size() > 40) return false;
  long frames = 0;
  for (const auto& command : commands) {
    const auto& w = command.words;
    if (w[0] == "screenshot" || (w[0] == "dump" && w[1] != "-")) return false;
    if (w[0] == "frames") frames += std::stol(w[1]);
    if (w[0] == "wait") frames += static_cast<long>(std::stof(w[1]) * 60);
    if (w[0] == "settle") frames += 600;
    if (frames > 1200) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<tumblor::ScriptDriver::Command> commands;
  std::string error;
  std::istringstream parsed(text);
  bool valid = tumblor::ScriptDriver::Parse(parsed, commands, error);
  if (!valid) {
    if (!error.starts_with("line ")) std::abort();
    return 0;
  }
  if (!ShortAndHarmless(commands)) return 0;
  tumblor::LaunchOptions options;
  options.assetDir = TUMBLOR_ASSET_DIR;
  options.seed = 1;
  options.echoLog = false;
  tumblor::ScriptDriver driver(std::move(options));
  std::istringstream script(text);
  std::ostringstream out, err;
  int status = driver.Run(script, out, err);
  if (status != 0 && !err.str().starts_with("line ")) std::abort();
  return 0;
}
