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

  // Reads "<resourceName>.json" from the run's authored data. The game ships its catalogue,
  // so a missing or malformed file is a build fault and throws.
  static ThemesCollection Load(const platform::Context& context, std::string_view resourceName = kResourceName);
};

// Authored as {"themes": [theme, ...]}.
void from_json(const nlohmann::json& json, ThemesCollection& collection);

}  // namespace tumblor
