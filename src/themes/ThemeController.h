#pragma once
// The one place that knows the theme catalogue, the theme shown now and which themes the
// player owns. Themed components listen to ThemeChanged and recolour themselves.
//
// Created on the first use in a run (Of, or Instance for the run in progress), from that
// run's catalogue and progress record, and kept for the rest of it. The shown theme may
// be one the player is only previewing; it reaches the progress record only through
// SaveCurrentTheme.
#include <vector>

#include "platform/CallbackList.h"
#include "themes/ThemePreset.h"

namespace platform {
class Context;
}

namespace tumblor {

class ThemeController {
 public:
  ThemeController(const ThemeController&) = delete;
  ThemeController& operator=(const ThemeController&) = delete;

  static ThemeController& Of(platform::Context& run);
  static ThemeController& Instance();

  // Both start with one subscriber that does nothing, so they can always be raised.
  platform::CallbackList<const ThemePreset&> ThemeChanged;
  platform::CallbackList<const ThemePreset&> ThemePurchased;

  const ThemePreset& CurrentTheme() const { return currentTheme; }
  // Raises ThemeChanged even when the theme is the one already shown.
  void SetCurrentTheme(const ThemePreset& theme);
  void SaveCurrentTheme();
  // Shows the theme the progress record holds (or the first), as at the run's start: for a
  // record replaced from elsewhere.
  void ShowStoredTheme() { SetCurrentTheme(StoredOrFirstTheme()); }
  std::vector<ThemePreset> GetThemes() const { return themes; }
  // Free themes count as bought only once bought; callers treat a price of 0 as owned.
  bool IsThemePurchased(const ThemePreset& theme) const;
  // Free (price below 1) or bought: what the player may keep.
  bool IsThemeOwned(const ThemePreset& theme) const { return theme.price.IsFree() || IsThemePurchased(theme); }
  void OnThemePurchased(const ThemePreset& theme);

 private:
  friend class platform::Context;  // makes the run's one instance

  explicit ThemeController(platform::Context& run);
  const ThemePreset& StoredOrFirstTheme() const;

  platform::Context& run_;

  std::vector<ThemePreset> themes;
  ThemePreset currentTheme;
};

}  // namespace tumblor
