#include "platform/sdl/ShapeMaskCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "CaseName.h"
#include "platform/sdl/SdlOwners.h"
#include "platform/sdl/ShapeOutline.h"
#include "platform/sdl/TriangleBatch.h"

using namespace platform;

namespace {

// A software renderer on a memory surface of the given size, cleared to grey.
class Target {
 public:
  Target(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
    Clear();
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer_.get(), 90, 100, 110, 255);
    SDL_RenderClear(renderer_.get());
  }
  SDL_Renderer* Renderer() const { return renderer_.get(); }
  Uint32 Pixel(int x, int y) const { return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x]; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }

 private:
  // Declared before the renderer, which draws into it: members are built in this order and
  // destroyed in reverse, so the surface exists first and goes last.
  tumblor::testing::SurfacePtr surface_;
  tumblor::testing::RendererPtr renderer_;
};

// How two pictures differ: the largest channel difference and the pixels that differ by more
// than an antialiased rim's half step.
struct Difference {
  int largest = 0;
  int beyondRim = 0;
};

// Both targets must have the same size, as the loops take their bounds from `a` alone and read `b`
// at the same coordinates.
Difference Compare(const Target& a, const Target& b) {
  Difference difference;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      Uint32 p = a.Pixel(x, y), q = b.Pixel(x, y);
      int largest = 0;
      // The shifts pick out the three colour bytes of an RGB888 pixel; the unused top byte is
      // ignored.
      for (int shift : {0, 8, 16}) largest = std::max(largest, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
      difference.largest = std::max(difference.largest, largest);
      // Adds 1 for a pixel over the threshold: a channel going from 100 to 240 differs by 140 and
      // does not count, to 241 it does.
      difference.beyondRim += largest > 140;
    }
  }
  return difference;
}

// Takes the corner as a fraction of the shorter side, where ShapeMaskCache::Exact takes it in
// pixels. The scale is 1 because the placement is already in pixels.
void DrawTriangles(SDL_Renderer* renderer, SpriteShape shape, ShapeMaskCache::Placement at, float corner, SDL_Color color) {
  Sprite sprite;
  sprite.shape = shape;
  sprite.cornerRadius = corner;
  TriangleBatch batch(renderer);
  batch.AddConvex(ShapeOutline::Build(sprite, {at.left, at.top, at.width, at.height}, 1), color);
  batch.Flush();
}

struct MaskCase {
  const char* name;
  SpriteShape shape;
  float corner;  // fraction of the shorter side
  ShapeMaskCache::Placement at;
  SDL_Color color;
  friend void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }
};

class MaskMatchesTrianglesTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatchesTrianglesTest, WithinAnAntialiasedRim) {
  const MaskCase& c = GetParam();
  Target masked(420, 300), drawn(420, 300);
  ShapeMaskCache cache(masked.Renderer());
  ASSERT_TRUE(cache.Usable());
  float shorter = std::min(c.at.width, c.at.height);
  auto mask = cache.Exact(c.shape, c.at, c.corner * shorter, c.color);
  ASSERT_TRUE(mask.has_value());
  mask->Paint(masked.Renderer(), c.color);
  DrawTriangles(drawn.Renderer(), c.shape, c.at, c.corner, c.color);
  SDL_RenderFlush(masked.Renderer());
  SDL_RenderFlush(drawn.Renderer());
  Difference difference = Compare(masked, drawn);
  // Interiors and straight edges agree to a rounding step; a curve may cross a pixel's centre
  // a quarter pixel apart, which flips a few rim pixels.
  EXPECT_LE(difference.beyondRim, 12);
  EXPECT_LE(difference.largest, 170);
}

// The placements start and end between pixels, so rounding to the frame is tested too. Each lies
// inside the 420 by 300 target; the widest, the panel, ends at 10.7 + 390.4 = 401.1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MaskMatchesTrianglesTest,
    ::testing::Values(MaskCase{"brick opaque", SpriteShape::RoundedRect, 0.2f, {20.3f, 30.6f, 176.64f, 176.64f}, {230, 80, 40, 255}},
                      MaskCase{"panel faded", SpriteShape::RoundedRect, 0.1f, {10.7f, 8.2f, 390.4f, 270.9f}, {40, 200, 90, 140}},
                      MaskCase{"pill", SpriteShape::RoundedRect, 0.5f, {15.25f, 100.5f, 380.5f, 90.25f}, {250, 190, 60, 255}},
                      MaskCase{"ellipse faded", SpriteShape::Circle, 0, {40.4f, 20.8f, 300.3f, 240.6f}, {20, 60, 250, 100}},
                      MaskCase{"diamond", SpriteShape::Diamond, 0, {100.9f, 50.1f, 120.5f, 160.2f}, {255, 255, 255, 255}}),
    tumblor::testing::CaseName());

// The pieces of a mask cover its frame exactly once: no gap shows the background, no overlap
// blends a faded shape twice.
TEST(ShapeMaskCache, PiecesTileTheFrameOnce) {
  Target target(8, 8);
  ShapeMaskCache cache(target.Renderer());
  struct Row {
    const char* name;
    SpriteShape shape;
    ShapeMaskCache::Placement at;
    float corner;
  };
  for (const Row& row : {Row{"large panel", SpriteShape::RoundedRect, {0.3f, 0.6f, 900, 1000}, 40},
                         Row{"pill", SpriteShape::RoundedRect, {5.5f, 2, 810, 181}, 90.5f},
                         Row{"standing pill", SpriteShape::RoundedRect, {1, 1, 60, 300}, 30},
                         Row{"sharp corners", SpriteShape::RoundedRect, {1, 1, 60, 30}, 0},
                         Row{"ellipse", SpriteShape::Circle, {0.75f, 0.25f, 50, 70}, 0}}) {
    SCOPED_TRACE(row.name);
    auto mask = cache.Exact(row.shape, row.at, row.corner, {255, 255, 255, 255});
    ASSERT_TRUE(mask.has_value());
    std::vector<int> covered(static_cast<size_t>(mask->frameWidth) * mask->frameHeight);
    auto cover = [&](const SDL_Rect& r) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<size_t>(y) * mask->frameWidth + x];
    };
    ShapeMask::Parts parts = mask->Split();
    for (const ShapeMask::Piece& piece : parts.copies) {
      cover(piece.frame);
      // Unscaled, so SDL blends every copy alike however it is clipped.
      EXPECT_EQ(piece.source.w, piece.frame.w);
      EXPECT_EQ(piece.source.h, piece.frame.h);
      EXPECT_LE(piece.source.x + piece.source.w, mask->textureWidth);
      EXPECT_LE(piece.source.y + piece.source.h, mask->textureHeight);
    }
    for (const SDL_Rect& fill : parts.fills) cover(fill);
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()));
  }
}

// A pulsing button: every size within a tenth of a mask already drawn is stretched from it,
// and still lands where the triangles would, in its colour.
TEST(ShapeMaskCache, ResizingShapesStretchANearbyMask) {
  const SDL_Color gold{250, 190, 60, 255};
  const ShapeMaskCache::Placement steady{20.5f, 100.25f, 300, 70};
  Target target(420, 300);
  ShapeMaskCache cache(target.Renderer());
  ASSERT_TRUE(cache.Exact(SpriteShape::RoundedRect, steady, 35, gold));
  const size_t drawn = cache.Count();
  for (float scale : {1.02f, 1.05f, 1.08f}) {
    SCOPED_TRACE(scale);
    ShapeMaskCache::Placement at{steady.left - 150 * (scale - 1), steady.top - 35 * (scale - 1), 300 * scale, 70 * scale};
    Target drawnAlike(420, 300);
    auto mask = cache.Near(SpriteShape::RoundedRect, at, 35 * scale, gold);
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(cache.Count(), drawn) << "no mask of its own";
    target.Clear();
    mask->Paint(target.Renderer(), gold);
    DrawTriangles(drawnAlike.Renderer(), SpriteShape::RoundedRect, at, 0.5f, gold);
    SDL_RenderFlush(target.Renderer());
    SDL_RenderFlush(drawnAlike.Renderer());
    // Moving, it may be off by a pixel along its rim, never more.
    EXPECT_LE(Compare(target, drawnAlike).beyondRim, 60);
  }
  ASSERT_TRUE(cache.Near(SpriteShape::RoundedRect, {0, 0, 420, 98}, 49, gold));
  EXPECT_GT(cache.Count(), drawn) << "too far from any mask: drawn anew";
}

// The diameters run 20, 23 and so on to 218. At four bytes a pixel a 218 pixel square takes
// 190,096 bytes, against a limit of 65,536, so the later circles outgrow the byte limit by
// themselves.
TEST(ShapeMaskCache, BoundedUnderAStreamOfSizes) {
  Target target(8, 8);
  ShapeMaskCache cache(target.Renderer(), {.entries = 6, .bytes = 64u << 10});
  for (int size = 20; size < 220; size += 3) {
    ASSERT_TRUE(cache.Exact(SpriteShape::Circle, {0, 0, static_cast<float>(size), static_cast<float>(size)}, 0, {255, 255, 255, 255}));
    EXPECT_LE(cache.Count(), 6u);
  }
  // Only the newest, drawn right now, may stand alone over the byte limit.
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_GT(cache.Bytes(), 64u << 10);
  ASSERT_TRUE(cache.Exact(SpriteShape::Circle, {0, 0, 20, 20}, 0, {255, 255, 255, 255}));
  // Leaves room for the limit plus one large mask of 224 by 224 pixels: 65,536 + 200,704 = 266,240
  // bytes.
  EXPECT_LE(cache.Bytes(), (64u << 10) + 224u * 224 * 4);
}

}  // namespace
