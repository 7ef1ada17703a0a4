#pragma once
// The outline of a sprite shape as a convex polygon in the element's local space, with
// just enough points on its curves that no edge strays more than a quarter pixel from the
// true curve at the size it is drawn. Every shape the game uses is convex, which lets the
// painter fill it as a fan and give it an antialiased rim.
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace platform {

class ShapeOutline {
 public:
  // `pixelsPerUnit`: how many window pixels one local unit spans (the larger axis).
  static std::vector<Vec2> Build(const Sprite& sprite, RectF rect, float pixelsPerUnit);
  // Segments needed for an arc of `radians` at a radius of `radiusPixels`.
  static int ArcSegments(float radians, float radiusPixels);

 private:
  static std::vector<Vec2> Box(RectF rect);
  static std::vector<Vec2> Diamond(RectF rect);
  static std::vector<Vec2> Ellipse(RectF rect, float pixelsPerUnit);
  static std::vector<Vec2> RoundedBox(RectF rect, float cornerFraction, float pixelsPerUnit);
};

}  // namespace platform
