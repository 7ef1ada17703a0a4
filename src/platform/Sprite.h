#pragma once
// Pictures. The game draws no bitmaps: every sprite is a generated shape, named in the
// authored data, with its own fill colour and an optional glyph (a short text drawn inside
// the shape). As with a coloured picture, the Image's colour multiplies the sprite's colour.
#include <memory>
#include <string>

#include "platform/Math.h"

namespace platform {

enum class SpriteShape { Rect, RoundedRect, Circle, Diamond };

struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::RoundedRect;
  float cornerRadius = 0.2f;  // rounded rectangles: fraction of the shorter side
  std::string glyph;          // drawn centred inside the shape, if not empty
  Color color{1, 1, 1, 1};    // the picture's own fill colour
  Color glyphColor{1, 1, 1, 1};
  bool operator==(const Sprite&) const = default;
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, SpriteShape shape, float cornerRadius = 0.2f, std::string glyph = {},
                            Color color = {1, 1, 1, 1}, Color glyphColor = {1, 1, 1, 1}) {
  return std::make_shared<const Sprite>(
      Sprite{std::move(name), shape, cornerRadius, std::move(glyph), color, glyphColor});
}

}  // namespace platform
