#pragma once
// Opens a web address in the system's browser. Addresses are deployment settings: a stored
// setting under the given key wins over the address shipped with the scene, so a build can be
// pointed elsewhere without a code change.
#include <string>

namespace platform {
class Context;
}

namespace tumblor {

class LinkOpener {
 public:
  // The stored value under `settingKey` (a key of StoredKeys, set and valid), else `shipped`.
  static std::string Resolve(platform::Context& ctx, const std::string& settingKey, const std::string& shipped);
  // Only http(s) addresses reach the system opener; anything else is refused with a log line,
  // so an edited setting can never make the opener run a local file or another scheme.
  static void Open(platform::Context& ctx, const std::string& settingKey, const std::string& shipped);
};

}  // namespace tumblor
