/*
 * Keeps both selection flags in one object held by the current run's context and hands out
 * references, so callers read and set them in place.
 */
#include "progress/AppPathConfig.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct PowerSelection {
  bool hammerTap = false;
  bool settingTap = false;
};
PowerSelection& Selection() { return platform::Context::Current().Global<PowerSelection>(); }
}  // namespace

bool& AppPathConfig::HammerTap() { return Selection().hammerTap; }
bool& AppPathConfig::SettingTap() { return Selection().settingTap; }

}  // namespace tumblor
