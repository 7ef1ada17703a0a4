/*
 * Turns the catalogue's JSON text into theme presets, with one theme made in code as the fallback.
 * Load reads the whole file and hands its text to Parse, which converts it through from_json and
 * rejects an empty list, so a collection from either holds at least one theme. LoadOrBuiltIn turns
 * a std::exception from that path into a log line and the built-in theme.
 */
#include "themes/ThemesCollection.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace tumblor {

ThemesCollection ThemesCollection::Load(const platform::Context& context, std::string_view resourceName) {
  auto path = context.AssetPath(std::string(resourceName) + ".json");
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}

ThemesCollection ThemesCollection::Parse(std::string_view text) {
  auto collection = nlohmann::json::parse(text).get<ThemesCollection>();
  if (collection.themes.empty()) throw std::runtime_error("the catalogue holds no theme");
  return collection;
}

ThemesCollection ThemesCollection::LoadOrBuiltIn(platform::Context& context) {
  try {
    return Load(context);
  } catch (const std::exception& error) {
    context.GetLog().Error(std::string(kResourceName) + " : " + error.what() + ", using the built-in theme");
    return {{BuiltInTheme()}};
  }
}

ThemePreset ThemesCollection::BuiltInTheme() {
  // Plain and free: bricks cycle through a few distinct fills, numbers drawn as text.
  const platform::Color fills[] = {{0.99f, 0.85f, 0.45f, 1}, {0.98f, 0.62f, 0.30f, 1}, {0.91f, 0.33f, 0.45f, 1},
                                   {0.55f, 0.38f, 0.78f, 1}, {0.27f, 0.51f, 0.85f, 1}, {0.15f, 0.70f, 0.62f, 1},
                                   {0.40f, 0.74f, 0.33f, 1}};
  ThemePreset theme;
  theme.name = "BuiltIn";
  for (const platform::Color& fill : fills) {
    // The size before the push numbers the sprites from 0, so the seven fills give builtin-brick-0
    // to builtin-brick-6.
    std::string name = "builtin-brick-" + std::to_string(theme.spriteTexture.size());
    theme.spriteTexture.push_back(platform::MakeSprite(std::move(name), platform::SpriteShape::RoundedRect, 0.2f, {}, fill));
    // The three lists grow together, so that index i means the same brick in each.
    theme.spriteColors.push_back(fill);
    theme.labelColors.push_back({1, 1, 1, 1});
  }
  theme.emptyColor = {0.86f, 0.88f, 0.92f, 1};
  theme.fieldColor = {0.94f, 0.95f, 0.97f, 1};
  theme.text = {0.16f, 0.18f, 0.24f, 1};
  theme.background = {1, 1, 1, 1};
  return theme;
}

void from_json(const nlohmann::json& json, ThemesCollection& collection) {
  // A missing key throws here, so such a file fails to load instead of passing as an empty list.
  collection.themes = json.at("themes").get<std::vector<ThemePreset>>();
}

}  // namespace tumblor
