#pragma once
// The theme catalogue, in display order; the first theme is the default one.
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "themes/ThemePreset.h"

namespace platform {
class Context;
}

namespace tumblor {

struct ThemesCollection {
  static constexpr std::string_view kResourceName = "ThemesCollection";

  std::vector<ThemePreset> themes;

  // Reads "<resourceName>.json" from the run's authored data; throws std::exception when the
  // file is missing, malformed or holds no theme.
  static ThemesCollection Load(const platform::Context& context, std::string_view resourceName = kResourceName);
  // The same from the file's text.
  static ThemesCollection Parse(std::string_view text);
  // Load, or when that fails one error line and a catalogue of the one built-in theme, so
  // that a damaged data file leaves the game playable.
  static ThemesCollection LoadOrBuiltIn(platform::Context& context);
  static ThemePreset BuiltInTheme();
};

// Authored as {"themes": [theme, ...]}.
void from_json(const nlohmann::json& json, ThemesCollection& collection);

}  // namespace tumblor
