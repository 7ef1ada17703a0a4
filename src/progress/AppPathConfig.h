#pragma once
// The two power-selection flags: while either is set, the board waits for a power-up target
// and ignores column taps and drops. Class-wide; both start false in every run.

namespace tumblor {

class AppPathConfig {
 public:
  static bool& HammerTap();
  static bool& SettingTap();
  static void Init() { HammerTap() = SettingTap() = false; }
};

}  // namespace tumblor
