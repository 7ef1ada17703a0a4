#include "themes/ThemeController.h"

#include <algorithm>

#include "platform/Context.h"
#include "progress/UserProgress.h"
#include "themes/ThemesCollection.h"

namespace tumblor {

namespace {

void Ignore(const ThemePreset&) {}

}  // namespace

ThemeController& ThemeController::Instance() { return platform::Context::Current().Global<ThemeController>(); }

ThemeController::ThemeController() {
  ThemeChanged.Add(Ignore);
  ThemePurchased.Add(Ignore);
  themes = ThemesCollection::LoadOrBuiltIn(platform::Context::Current()).themes;
  SetCurrentTheme(StoredOrFirstTheme());
}

const ThemePreset& ThemeController::StoredOrFirstTheme() const {
  const auto& stored = UserProgress::Current().CurrentThemeId();
  auto found = std::find_if(themes.begin(), themes.end(), [&](const ThemePreset& t) { return t.name == stored; });
  return found != themes.end() ? *found : themes.front();
}

void ThemeController::SetCurrentTheme(const ThemePreset& theme) {
  currentTheme = theme;
  ThemeChanged.Invoke(currentTheme);
}

void ThemeController::SaveCurrentTheme() { UserProgress::Current().SetCurrentThemeId(currentTheme.name); }

bool ThemeController::IsThemePurchased(const ThemePreset& theme) const {
  return UserProgress::Current().IsItemPurchased(theme.name);
}

void ThemeController::OnThemePurchased(const ThemePreset& theme) {
  UserProgress::Current().OnItemPurchased(theme.name);
  ThemePurchased.Invoke(theme);
}

}  // namespace tumblor
