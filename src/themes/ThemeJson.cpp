/*
 * Turns catalogue text into colours and sprites through nlohmann's serializer hook, so
 * get<platform::Color>() and vectors of either type work directly. Malformed colours and unknown
 * shape names throw.
 */
#include "themes/ThemeJson.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Two hex digits become 0 to 1: "FF" gives 1.0 and "80" gives 128 / 255, about 0.50.
float Channel(const std::string& hex, std::size_t at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0f; }

platform::SpriteShape ParseShape(const std::string& name) {
  using platform::SpriteShape;
  if (name == "Rect") return SpriteShape::Rect;
  if (name == "RoundedRect") return SpriteShape::RoundedRect;
  if (name == "Circle") return SpriteShape::Circle;
  if (name == "Diamond") return SpriteShape::Diamond;
  throw std::invalid_argument("unknown sprite shape: " + name);
}

}  // namespace

namespace nlohmann {

void adl_serializer<platform::Color>::from_json(const json& json, platform::Color& color) {
  auto text = json.get<std::string>();
  // Checked before Channel runs, because std::stoi stops quietly at a bad digit and would read
  // "1G" as 1. The search starts at 1 to pass over the leading '#'.
  bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                    text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!wellFormed) throw std::invalid_argument("colour is not #RRGGBB or #RRGGBBAA: " + text);
  color = {Channel(text, 1), Channel(text, 3), Channel(text, 5), text.size() == 9 ? Channel(text, 7) : 1.0f};
}

void adl_serializer<platform::SpritePtr>::from_json(const json& json, platform::SpritePtr& sprite) {
  platform::Sprite made;
  made.name = json.at("name").get<std::string>();
  if (json.contains("shape")) made.shape = ParseShape(json["shape"].get<std::string>());
  // The sprite's own default is the fallback, so an absent member changes nothing.
  made.cornerRadius = json.value("cornerRadius", made.cornerRadius);
  made.glyph = json.value("glyph", made.glyph);
  if (json.contains("color")) made.color = json["color"].get<platform::Color>();
  if (json.contains("glyphColor")) made.glyphColor = json["glyphColor"].get<platform::Color>();
  // Assigned last, so a throw above leaves the caller's sprite as it was.
  sprite = std::make_shared<const platform::Sprite>(std::move(made));
}

}  // namespace nlohmann
