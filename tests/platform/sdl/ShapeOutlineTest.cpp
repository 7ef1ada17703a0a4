/*
 * Checks the outlines that stand in for curved shapes: their chords may stray at most a quarter
 * pixel inside the true curve, their points must stay within the rectangle, and a corner too small
 * to see must cost no extra points. The tolerance is in pixels while the outline is in units, so
 * the tests measure the error in units and multiply it by the scale given to Build.
 */
#include "platform/sdl/ShapeOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CaseName.h"

using namespace platform;

namespace {
Sprite Shaped(SpriteShape shape, float cornerRadius = 0.2f) {
  Sprite sprite;
  sprite.shape = shape;
  sprite.cornerRadius = cornerRadius;
  return sprite;
}

// How far the outline's edges fall inside a circle of `radius` about `centre`, at worst.
float WorstSag(const std::vector<Vec2>& points, Vec2 centre, float radius) {
  float worst = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    // With both ends on the circle, a chord runs deepest inside at its midpoint, so one sample per
    // edge is enough. The modulo adds the edge from the last point back to the first.
    Vec2 mid = (points[i] + points[(i + 1) % points.size()]) / 2;
    worst = std::max(worst, radius - (mid - centre).Length());
  }
  return worst;
}
}  // namespace

// Radius in pixels: a small button, a brick, a full-screen circle.
class CurveToleranceTest : public ::testing::TestWithParam<float> {};

TEST_P(CurveToleranceTest, CircleStaysWithinAQuarterPixel) {
  // The circle has a radius of 100 units, so a wanted radius of 6 pixels means 0.06 pixels per
  // unit.
  const float pixelsPerUnit = GetParam() / 100;
  auto points = ShapeOutline::Build(Shaped(SpriteShape::Circle), {0, 0, 200, 200}, pixelsPerUnit);
  EXPECT_LE(WorstSag(points, {100, 100}, 100) * pixelsPerUnit, 0.25f);
}

TEST_P(CurveToleranceTest, RoundedCornersStayWithinAQuarterPixel) {
  const float pixelsPerUnit = GetParam() / 40;  // corner radius 0.2 of 200 units
  auto points = ShapeOutline::Build(Shaped(SpriteShape::RoundedRect), {0, 0, 200, 300}, pixelsPerUnit);
  // The bottom-left corner's points: those within the corner square.
  std::vector<Vec2> corner;
  // Copying keeps the outline's order, so neighbours here are taken as the ends of one edge. The
  // extra 0.01 admits the arc's end points at 40 despite rounding.
  std::copy_if(points.begin(), points.end(), std::back_inserter(corner),
               [](Vec2 p) { return p.x <= 40.01f && p.y <= 40.01f; });
  ASSERT_GE(corner.size(), 2u);
  float worst = 0;
  // Stops one short of the end, as the arc is open: joining its last point to its first would cut
  // across the corner.
  for (size_t i = 0; i + 1 < corner.size(); ++i)
    worst = std::max(worst, 40 - ((corner[i] + corner[i + 1]) / 2 - Vec2{40, 40}).Length());
  EXPECT_LE(worst * pixelsPerUnit, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Radii, CurveToleranceTest, ::testing::Values(6.0f, 45.0f, 540.0f),
                         tumblor::testing::CaseName());

TEST(ShapeOutline, OutlinesStayInsideTheirRect) {
  const RectF rect{10, 20, 90, 50};
  for (SpriteShape shape : {SpriteShape::Rect, SpriteShape::RoundedRect, SpriteShape::Circle, SpriteShape::Diamond}) {
    // A corner of 0.9 asks for 45 units on a shorter side of 50, more than the 25 that fit, and
    // the outline must still stay inside.
    auto points = ShapeOutline::Build(Shaped(shape, 0.9f), rect, 4);
    ASSERT_GE(points.size(), 4u);
    for (Vec2 p : points) {
      EXPECT_GE(p.x, rect.x - 1e-3f);
      EXPECT_LE(p.x, rect.x + rect.width + 1e-3f);
      EXPECT_GE(p.y, rect.y - 1e-3f);
      EXPECT_LE(p.y, rect.y + rect.height + 1e-3f);
    }
  }
}

TEST(ShapeOutline, TinyCornersFallBackToAPlainBox) {
  // The corner is 0.2 of 10, or 2 units, which at this scale is a tenth of a pixel.
  auto points = ShapeOutline::Build(Shaped(SpriteShape::RoundedRect), {0, 0, 10, 10}, 0.05f);
  EXPECT_EQ(points.size(), 4u);
}
