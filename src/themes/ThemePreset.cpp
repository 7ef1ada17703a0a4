/*
 * Builds a theme from its JSON object, handing each nested value to the conversion for its own
 * type.
 */
#include "themes/ThemePreset.h"

#include <nlohmann/json.hpp>

#include "themes/ThemeJson.h"

namespace tumblor {

void from_json(const nlohmann::json& json, ThemePreset& theme) {
  using Colors = std::vector<platform::Color>;
  // Members read with at() are required, and a missing one throws. The theme is filled in place,
  // so a throw leaves the earlier members already replaced.
  theme.name = json.at("name").get<std::string>();
  theme.price = json.at("price").get<Price>();
  theme.label = json.at("label").get<Label>();
  theme.labelColors = json.at("labelColors").get<Colors>();
  theme.spriteColors = json.at("spriteColors").get<Colors>();
  theme.spriteTexture = json.at("spriteTexture").get<std::vector<platform::SpritePtr>>();
  // Absence gives an empty list, but a malformed colour in a list that is present still throws.
  theme.spriteNoLabelColors = json.value("spriteNoLabelColors", Colors{});
  theme.emptyColor = json.at("emptyColor").get<platform::Color>();
  theme.fieldColor = json.at("fieldColor").get<platform::Color>();
  theme.text = json.at("text").get<platform::Color>();
  theme.background = json.at("background").get<platform::Color>();
}

}  // namespace tumblor
