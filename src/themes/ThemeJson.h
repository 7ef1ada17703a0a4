#pragma once
// How the theme catalogue spells engine values.
//
// A colour is "#RRGGBB" or "#RRGGBBAA". A sprite is an object naming a generated shape:
//   {"name": "sunny-2", "shape": "RoundedRect", "cornerRadius": 0.18, "color": "#FFD54F",
//    "glyph": "2", "glyphColor": "#FFFFFF"}
// Only "name" is required; the other members default as in platform::Sprite.
#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace nlohmann {

template <>
struct adl_serializer<platform::Color> {
  static void from_json(const json& json, platform::Color& color);
};

template <>
struct adl_serializer<platform::SpritePtr> {
  static void from_json(const json& json, platform::SpritePtr& sprite);
};

}  // namespace nlohmann
