#pragma once
// A set of pictures indexed by a brick's colour index.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Sprite.h"

namespace tumblor {

struct SpritesCollection {
  std::vector<platform::SpritePtr> sprites;
};

// Authored as {"sprites": [sprite, ...]}.
void from_json(const nlohmann::json& json, SpritesCollection& collection);

}  // namespace tumblor
