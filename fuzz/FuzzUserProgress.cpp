// The "UserProgress" reader: any stored text must load (or be kept aside) and save again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Context.h"
#include "progress/UserProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Context ctx;
  ctx.Prefs().SetString("UserProgress", std::string(reinterpret_cast<const char*>(data), size));
  auto& progress = tumblor::UserProgress::Current();
  progress.SetCoins(progress.Coins());
  return 0;
}
