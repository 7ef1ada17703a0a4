/*
 * Loads the theme catalogue, picks the starting theme and announces changes and purchases. The
 * theme's name links the catalogue to the progress record: it is the stored current id and the
 * purchased item id.
 */
#include "themes/ThemeController.h"

#include <algorithm>

#include "platform/Context.h"
#include "progress/UserProgress.h"
#include "themes/ThemesCollection.h"

namespace tumblor {

namespace {

void Ignore(const ThemePreset&) {}

}  // namespace

ThemeController& ThemeController::Of(platform::Context& run) { return run.Global<ThemeController>(); }
ThemeController& ThemeController::Instance() { return Of(platform::Context::Current()); }

ThemeController::ThemeController(platform::Context& run) : run_(run) {
  ThemeChanged.Add(Ignore);
  ThemePurchased.Add(Ignore);
  themes = ThemesCollection::LoadOrBuiltIn(run_).themes;
  // The catalogue must be loaded first, since the lookup returns a reference into it.
  SetCurrentTheme(StoredOrFirstTheme());
}

const ThemePreset& ThemeController::StoredOrFirstTheme() const {
  const auto& stored = UserProgress::Of(run_).CurrentThemeId();
  auto found = std::find_if(themes.begin(), themes.end(), [&](const ThemePreset& t) { return t.name == stored; });
  // An unknown or outdated id falls back to the first theme, so the catalogue must hold at least
  // one.
  return found != themes.end() ? *found : themes.front();
}

void ThemeController::SetCurrentTheme(const ThemePreset& theme) {
  currentTheme = theme;
  // Stored before it is raised, so a subscriber that calls CurrentTheme already gets the new
  // theme.
  ThemeChanged.Invoke(currentTheme);
}

void ThemeController::SaveCurrentTheme() { UserProgress::Of(run_).SetCurrentThemeId(currentTheme.name); }

bool ThemeController::IsThemePurchased(const ThemePreset& theme) const {
  return UserProgress::Of(run_).IsItemPurchased(theme.name);
}

void ThemeController::OnThemePurchased(const ThemePreset& theme) {
  // Recorded first, so subscribers that ask IsThemeOwned while redrawing find the theme owned.
  UserProgress::Of(run_).OnItemPurchased(theme.name);
  ThemePurchased.Invoke(theme);
}

}  // namespace tumblor
