#pragma once
// Pictures. The game draws no bitmaps: every sprite is a generated shape, named in the
// authored data, with an optional glyph (a short text drawn inside the shape).
#include <memory>
#include <string>

namespace platform {

enum class SpriteShape { Rect, RoundedRect, Circle, Diamond };

struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::RoundedRect;
  float cornerRadius = 0.2f;  // rounded rectangles: fraction of the shorter side
  std::string glyph;          // drawn centred inside the shape, if not empty
  bool operator==(const Sprite&) const = default;
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, SpriteShape shape, float cornerRadius = 0.2f, std::string glyph = {}) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), shape, cornerRadius, std::move(glyph)});
}

}  // namespace platform
