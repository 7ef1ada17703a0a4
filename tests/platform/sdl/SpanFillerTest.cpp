#include "platform/sdl/SpanFiller.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PictureDifference.h"
#include "ShapeCommand.h"
#include "platform/Log.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlOwners.h"
#include "platform/sdl/SdlPainter.h"

using namespace platform;
using tumblor::testing::PictureDifference;
using tumblor::testing::ShapeCommand;

namespace {

DrawCommand Label(std::string text, RectF rect, Color color) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Text;
  command.rect = rect;
  command.color = color;
  command.text = std::move(text);
  command.fontSize = 70;
  return command;
}

// Every kind of shape the painter may fill row by row, over and under texts: a backdrop
// reaching past the canvas, bricks with numbers, pills, a circle and an ellipse, a scaled and
// a sub-pixel shape, faded panels, and shapes the row filler leaves to the triangles.
DrawList Scene() {
  DrawList list{{0.1f, 0.1f, 0.2f, 1}, {}};
  list.commands.push_back(ShapeCommand(SpriteShape::RoundedRect, {-40, 100, 1160, 1700}, {0.9f, 0.8f, 0.6f, 1}, 0.05f));
  for (int i = 0; i < 4; ++i) {
    RectF brick{80.0f + 240 * i + 3.3f * i, 300, 190, 190};
    list.commands.push_back(ShapeCommand(SpriteShape::RoundedRect, brick, {0.8f, 0.3f, 0.1f * i, 1}));
    list.commands.push_back(Label(std::to_string(8 << i), brick, {1, 1, 1, 1}));
  }
  list.commands.push_back(ShapeCommand(SpriteShape::RoundedRect, {140, 620, 800, 150}, {0.2f, 0.6f, 0.3f, 1}, 0.5f));
  list.commands.push_back(Label("PLAY", {140, 620, 800, 150}, {1, 1, 1, 1}));
  list.commands.push_back(ShapeCommand(SpriteShape::Circle, {100, 900, 300, 300}, {0.3f, 0.3f, 0.9f, 1}));
  list.commands.push_back(ShapeCommand(SpriteShape::Circle, {500, 950, 450, 170}, {0.9f, 0.2f, 0.6f, 1}));
  list.commands.push_back(ShapeCommand(SpriteShape::RoundedRect, {-120, -50, 240, 100}, {0.1f, 0.5f, 0.5f, 1}, 0.3f,
                                Affine::Translation({540, 1350}) * Affine::RotationScale(0, {1.3f, 1})));
  list.commands.push_back(ShapeCommand(SpriteShape::Circle, {700, 1500, 0.8f, 0.8f}, {1, 1, 1, 1}));
  list.commands.push_back(ShapeCommand(SpriteShape::Diamond, {800, 1400, 160, 160}, {0.2f, 0.2f, 0.2f, 1}));
  list.commands.push_back(ShapeCommand(SpriteShape::RoundedRect, {-100, -100, 200, 200}, {0.9f, 0.9f, 0.1f, 1}, 0.2f,
                                Affine::Translation({250, 1600}) * Affine::RotationScale(20, {1, 1})));
  list.commands.push_back(ShapeCommand(SpriteShape::RoundedRect, {60, 250, 960, 560}, {0, 0, 0, 0.45f}, 0.08f));
  list.commands.push_back(ShapeCommand(SpriteShape::Circle, {600, 1100, 300, 300}, {1, 1, 1, 0.3f}));
  list.commands.push_back(ShapeCommand(SpriteShape::Rect, {0, 0, 1080, 80}, {0.2f, 0.2f, 0.2f, 0.6f}));
  return list;
}

// The scene painted through the renderer alone and with the painter's own row filler.
struct Pictures {
  Pictures(int width, int height) {
    Log log;
    for (bool own : {false, true}) {
      tumblor::testing::SurfacePtr& surface = own ? filled : drawn;
      surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
      tumblor::testing::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
      SdlPainter painter(renderer.get(), SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log, own ? surface.get() : nullptr);
      painter.Paint(Scene(), Viewport::Fit(width, height));
      SDL_RenderFlush(renderer.get());
    }
  }
  tumblor::testing::SurfacePtr drawn, filled;
};

}  // namespace

// At a phone's size, the canvas's own, and a letterboxed odd one: interiors alike to a rounding
// step, and only rim pixels apart. The rows sample the exact outline at pixel centres, where the
// triangles' chords stray a quarter pixel inside and their rims sit up to half a pixel off; only
// a rare pixel flips from one side of the edge to the other.
TEST(SpanFiller, PaintsAsTheTrianglesDoAtEverySize) {
  for (SDL_Point size : {SDL_Point{270, 480}, SDL_Point{1080, 1920}, SDL_Point{701, 1000}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Pictures pictures(size.x, size.y);
    PictureDifference difference = PictureDifference::Between(pictures.drawn.get(), pictures.filled.get());
    EXPECT_EQ(difference.offEdge, 0);
    EXPECT_LT(difference.flipped, size.x * size.y / 5000);
    EXPECT_GT(difference.differing, 0) << "both pictures came from the same path";
    std::printf("%dx%d: %d pixels differ (largest %d), %d off an edge, %d flipped\n", size.x, size.y,
                difference.differing, difference.largest, difference.offEdge, difference.flipped);
  }
}

TEST(SpanFiller, WritesOnlyWithinItsClipAndTheSurface) {
  tumblor::testing::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(surface.get(), nullptr, 0);
  SpanFiller filler(surface.get());
  ASSERT_TRUE(filler.Usable());
  const SDL_Rect clip{10, 20, 30, 30};
  // Far larger than the surface, past every side of it.
  filler.Fill(SpriteShape::RoundedRect, {-100, -100, 300, 300}, 20, {255, 0, 0, 255}, clip);
  const Uint32 red = SDL_MapRGBA(surface->format, 255, 0, 0, 255);
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
      SDL_Point point{x, y};
      (SDL_PointInRect(&point, &clip) ? inside : outside) += SDL_PointInRect(&point, &clip) ? pixel == red : pixel != 0;
    }
  EXPECT_EQ(inside, 30 * 30);
  EXPECT_EQ(outside, 0);
}

// A translucent box over a backdrop of every byte value: each channel exactly (there * (256 -
// a) + colour * a) >> 8, at the opacity ends and between, over runs of every length from one
// pixel to past two blocks of four, starting at each offset.
TEST(SpanFiller, BlendsEveryChannelOfATranslucentBoxExactly) {
  constexpr int kWidth = 16, kHeight = 12;
  const SDL_Color colour{200, 40, 130, 0};
  for (Uint8 opacity : {Uint8{1}, Uint8{77}, Uint8{128}, Uint8{254}}) {
    tumblor::testing::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int i = 0; i < surface->pitch * kHeight; ++i) pixels[i] = static_cast<Uint8>(i * 37 + 11);
    std::vector<Uint8> before(pixels, pixels + surface->pitch * kHeight);
    SpanFiller filler(surface.get());
    SDL_Color translucent = colour;
    translucent.a = opacity;
    // Row y: from column y % 4, y + 1 pixels long.
    for (int y = 0; y < kHeight; ++y) filler.FillRect({y % 4, y, y + 1, 1}, translucent, {0, 0, kWidth, kHeight});
    const unsigned a = opacity + (opacity >> 7);
    Uint8 over[4];
    const Uint32 full = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, 255);
    std::memcpy(over, &full, sizeof over);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int byte = 0; byte < kWidth * 4; ++byte) {
        const int at = y * surface->pitch + byte, x = byte / 4;
        const bool covered = x >= y % 4 && x < y % 4 + y + 1;
        const unsigned expected = covered ? (before[at] * (256 - a) + over[byte % 4] * a) >> 8 : before[at];
        wrong += pixels[at] != expected;
      }
    EXPECT_EQ(wrong, 0) << "opacity " << int{opacity};
  }
}

TEST(SpanFiller, TakesOnlySurfacesOfFourEightBitChannels) {
  struct Case {
    Uint32 format;
    bool usable;
  };
  for (Case c : {Case{SDL_PIXELFORMAT_RGB888, true}, Case{SDL_PIXELFORMAT_ARGB8888, true}, Case{SDL_PIXELFORMAT_ABGR8888, true},
                 Case{SDL_PIXELFORMAT_RGB24, false}, Case{SDL_PIXELFORMAT_RGB565, false}, Case{SDL_PIXELFORMAT_ARGB2101010, false}}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
    tumblor::testing::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, SDL_BITSPERPIXEL(c.format), c.format));
    ASSERT_TRUE(surface);
    EXPECT_EQ(SpanFiller(surface.get()).Usable(), c.usable);
  }
  EXPECT_FALSE(SpanFiller(nullptr).Usable());
}

// Every shape is symmetric about both axes: mirrored, it must fill the very same pixels.
TEST(SpanFiller, FillsAMirroredShapeAsItsTwin) {
  auto paint = [](Vec2 scale) {
    tumblor::testing::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGB888));
    tumblor::testing::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Log log;
    SdlPainter painter(renderer.get(), SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log, surface.get());
    DrawList list{{0, 0, 0, 1}, {}};
    for (SpriteShape shape : {SpriteShape::RoundedRect, SpriteShape::Circle})
      list.commands.push_back(ShapeCommand(shape, {-150, -60, 300, 120}, {0.1f, 0.5f, 0.5f, 1}, 0.5f,
                                    Affine::Translation({540, shape == SpriteShape::Circle ? 700.0f : 1300.0f}) *
                                        Affine::RotationScale(0, scale)));
    painter.Paint(list, Viewport::Fit(270, 480));
    SDL_RenderFlush(renderer.get());
    return surface;
  };
  auto plain = paint({1, 1}), mirrored = paint({-1, 1}), flipped = paint({1, -1});
  EXPECT_EQ(PictureDifference::Between(plain.get(), mirrored.get()).differing, 0);
  EXPECT_EQ(PictureDifference::Between(plain.get(), flipped.get()).differing, 0);
}
