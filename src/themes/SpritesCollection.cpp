/*
 * Fills a picture set from JSON; a missing "sprites" member throws, an empty array is accepted.
 */
#include "themes/SpritesCollection.h"

#include <nlohmann/json.hpp>

#include "themes/ThemeJson.h"

namespace tumblor {

void from_json(const nlohmann::json& json, SpritesCollection& collection) {
  collection.sprites = json.at("sprites").get<std::vector<platform::SpritePtr>>();
}

}  // namespace tumblor
