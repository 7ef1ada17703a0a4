/*
 * Turns a sprite's shape and rectangle into the points of a convex outline, counter-clockwise with
 * y upward for a rectangle of positive size. Curves become chords, their number chosen from the
 * radius in pixels, so larger shapes get more points.
 */
#include "platform/sdl/ShapeOutline.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMaxErrorPixels = 0.25f;
constexpr int kMaxArcSegments = 256;  // a circle across a large monitor

Vec2 OnEllipse(Vec2 centre, Vec2 radii, float angle) {
  return {centre.x + radii.x * std::cos(angle), centre.y + radii.y * std::sin(angle)};
}
}  // namespace

int ShapeOutline::ArcSegments(float radians, float radiusPixels) {
  // Also keeps the division below away from zero and the cosine from going negative.
  if (radiusPixels <= kMaxErrorPixels) return 1;
  // A chord of angle t stays within r * (1 - cos(t / 2)) of its arc.
  float step = 2 * std::acos(1 - kMaxErrorPixels / radiusPixels);
  // A quarter circle of radius 10 has a step of about 0.448, and 1.571 / 0.448 = 3.5 rounds up to
  // 4 segments.
  int segments = static_cast<int>(std::ceil(radians / step));
  return std::clamp(segments, 1, kMaxArcSegments);
}

std::vector<Vec2> ShapeOutline::Build(const Sprite& sprite, RectF rect, float pixelsPerUnit) {
  switch (sprite.shape) {
    case SpriteShape::Rect: return Box(rect);
    case SpriteShape::Diamond: return Diamond(rect);
    case SpriteShape::Circle: return Ellipse(rect, pixelsPerUnit);
    case SpriteShape::RoundedRect: return RoundedBox(rect, sprite.cornerRadius, pixelsPerUnit);
  }
  return Box(rect);
}

std::vector<Vec2> ShapeOutline::Box(RectF rect) {
  float right = rect.x + rect.width, top = rect.y + rect.height;
  return {{rect.x, rect.y}, {right, rect.y}, {right, top}, {rect.x, top}};
}

std::vector<Vec2> ShapeOutline::Diamond(RectF rect) {
  float midX = rect.x + rect.width / 2, midY = rect.y + rect.height / 2;
  return {{midX, rect.y}, {rect.x + rect.width, midY}, {midX, rect.y + rect.height}, {rect.x, midY}};
}

std::vector<Vec2> ShapeOutline::Ellipse(RectF rect, float pixelsPerUnit) {
  Vec2 radii{rect.width / 2, rect.height / 2};
  Vec2 centre{rect.x + radii.x, rect.y + radii.y};
  // The larger radius sets the count, which keeps the error within bounds along the shorter axis
  // too.
  int segments = std::max(8, ArcSegments(2 * kPi, std::max(radii.x, radii.y) * pixelsPerUnit));
  std::vector<Vec2> points;
  points.reserve(segments);
  // Stops one short of the full turn, whose point would repeat the first.
  for (int i = 0; i < segments; ++i) points.push_back(OnEllipse(centre, radii, 2 * kPi * i / segments));
  return points;
}

std::vector<Vec2> ShapeOutline::RoundedBox(RectF rect, float cornerFraction, float pixelsPerUnit) {
  float shorter = std::min(std::fabs(rect.width), std::fabs(rect.height));
  // At most half the shorter side, so opposite corners cannot overlap: 0.25 on a 200 by 80 box
  // gives a radius of 20.
  float radius = std::clamp(cornerFraction, 0.0f, 0.5f) * shorter;
  if (radius * pixelsPerUnit < kMaxErrorPixels) return Box(rect);
  int segments = ArcSegments(kPi / 2, radius * pixelsPerUnit);
  // Corner centres counter-clockwise from the bottom-right, each sweeping its quarter.
  const Vec2 centres[4] = {{rect.x + rect.width - radius, rect.y + radius},
                           {rect.x + rect.width - radius, rect.y + rect.height - radius},
                           {rect.x + radius, rect.y + rect.height - radius},
                           {rect.x + radius, rect.y + radius}};
  std::vector<Vec2> points;
  // Each arc includes both its ends, and the straight sides are the gaps between one arc's end and
  // the next one's start; 4 segments make 20 points.
  points.reserve(4 * (segments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    float start = -kPi / 2 + corner * kPi / 2;
    for (int i = 0; i <= segments; ++i)
      points.push_back(OnEllipse(centres[corner], {radius, radius}, start + (kPi / 2) * i / segments));
  }
  return points;
}

}  // namespace platform
