#include "platform/sdl/SdlPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "CaseName.h"
#include "ShapeCommand.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlOwners.h"

using namespace platform;
using tumblor::testing::ShapeCommand;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// A software renderer on a memory surface, read back pixel by pixel.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        painter_(renderer_.get(), SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log_),
        viewport_(Viewport::Fit(width, height)) {}

  void Paint(const DrawList& list) {
    painter_.Paint(list, viewport_);
    SDL_RenderFlush(renderer_.get());
  }
  void PaintArea(const DrawList& list, const RectF& canvasArea) {
    painter_.Paint(list, viewport_, canvasArea);
    SDL_RenderFlush(renderer_.get());
  }
  SDL_Color AtWindow(int x, int y) const {
    Uint32 pixel = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    SDL_Color color;
    SDL_GetRGBA(pixel, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
  }
  SDL_Color At(Vec2 canvas) const {
    Vec2 window = viewport_.CanvasToWindow(canvas);
    return AtWindow(static_cast<int>(window.x), static_cast<int>(window.y));
  }
  // Window-pixel bounds of every pixel that differs from `background`.
  SDL_Rect InkBounds(SDL_Color background) const;
  const Viewport& View() const { return viewport_; }
  const SdlPainter& Painter() const { return painter_; }

 private:
  // Declared in this order so the painter's textures go before their renderer.
  tumblor::testing::SurfacePtr surface_;
  tumblor::testing::RendererPtr renderer_;
  Log log_;
  SdlPainter painter_;
  Viewport viewport_;
};

bool Near(SDL_Color a, SDL_Color b, int tolerance = 6) {
  // Alpha is left out. The channels widen to int before the subtraction, so a difference can go
  // negative and abs sees its true size.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

SDL_Color Bytes(Color c) {
  return {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255};
}

SDL_Rect SoftwareTarget::InkBounds(SDL_Color background) const {
  // The bounds start inverted, so the first differing pixel sets all four. If there is none, a
  // 540-pixel width gives -1 - 540 + 1 = -540, which is how a test can tell that nothing was
  // drawn.
  int left = surface_->w, top = surface_->h, right = -1, bottom = -1;
  for (int y = 0; y < surface_->h; ++y) {
    for (int x = 0; x < surface_->w; ++x) {
      if (Near(AtWindow(x, y), background, 0)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

DrawCommand TextCommand(std::string text, RectF rect, float fontSize, Color color, TextAlign align = TextAlign::Center) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Text;
  command.rect = rect;
  command.color = color;
  command.text = std::move(text);
  command.fontSize = fontSize;
  command.align = align;
  return command;
}

DrawList ListOf(std::initializer_list<DrawCommand> commands, Color clear = kBlack) {
  return DrawList{clear, commands};
}

}  // namespace

// A 600 x 600 shape at (240, 660); points are relative to its lower-left corner.
struct ShapeCase {
  const char* name;
  SpriteShape shape;
  // For rounded rects, a share of the side: 0.2 of 600 is a radius of 120. The point (20, 20) lies
  // 141 from the arc's centre at (120, 120), beyond that radius, so it stays clear.
  float corner;
  Vec2 point;
  bool filled;
  friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class ShapeFillTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeFillTest, FillsExactlyTheOutline) {
  const ShapeCase& c = GetParam();
  SoftwareTarget target(540, 960);
  target.Paint(ListOf({ShapeCommand(c.shape, {240, 660, 600, 600}, kRed, c.corner)}));
  SDL_Color expected = Bytes(c.filled ? kRed : kBlack);
  EXPECT_TRUE(Near(target.At(Vec2{240, 660} + c.point), expected)) << c.name;
}

// The circle has radius 300 about (300, 300): (120, 120) is 255 away and filled, (70, 70) is 325
// away and clear. The diamond holds points whose x and y distances from the centre add up to at
// most 300, so (170, 170) with 260 is in and (130, 130) with 340 is out.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeFillTest,
    ::testing::Values(ShapeCase{"rect corner", SpriteShape::Rect, 0, {12, 12}, true},
                      ShapeCase{"rounded corner left clear", SpriteShape::RoundedRect, 0.2f, {20, 20}, false},
                      ShapeCase{"rounded corner centre", SpriteShape::RoundedRect, 0.2f, {120, 120}, true},
                      ShapeCase{"rounded edge", SpriteShape::RoundedRect, 0.2f, {300, 10}, true},
                      ShapeCase{"pill ends round", SpriteShape::RoundedRect, 0.5f, {80, 80}, false},
                      ShapeCase{"circle inside", SpriteShape::Circle, 0, {120, 120}, true},
                      ShapeCase{"circle beyond arc", SpriteShape::Circle, 0, {70, 70}, false},
                      ShapeCase{"diamond tip", SpriteShape::Diamond, 0, {300, 20}, true},
                      ShapeCase{"diamond corner clear", SpriteShape::Diamond, 0, {130, 130}, false},
                      ShapeCase{"diamond side", SpriteShape::Diamond, 0, {170, 170}, true}),
    tumblor::testing::CaseName());

TEST(SdlPainter, CurvedEdgesAreAntialiased) {
  SoftwareTarget target(540, 960);
  target.Paint(ListOf({ShapeCommand(SpriteShape::Circle, {140, 560, 800, 800}, kRed)}));
  // Across a slanted stretch of the rim some pixels must be part-covered.
  int partial = 0;
  // The circle has its centre at (540, 960) and a radius of 400, so 320 above the centre the rim
  // is 240 to each side: canvas x 300, window x 150. The loop stops at the middle, x 270, and so
  // crosses the rim once.
  Vec2 row = target.View().CanvasToWindow({540, 960 + 320});
  for (int x = 0; x < 270; ++x) {
    Uint8 red = target.AtWindow(x, static_cast<int>(row.y)).r;
    partial += red > 20 && red < 235;
  }
  EXPECT_GE(partial, 1);
  EXPECT_LE(partial, 3);  // a one-pixel rim, not a blur
}

// A bar from the pivot towards local +x, 400 long and 40 thick, at the canvas centre.
struct TurnCase {
  float degrees;
  Vec2 scale;
  Vec2 filled;  // offset from the pivot
  Vec2 clear;
  friend void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << "turn " << c.degrees << " scale " << c.scale.x << "x" << c.scale.y;
  }
};

class ShapeTransformTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ShapeTransformTest, BarFollowsRotationAndScale) {
  const TurnCase& c = GetParam();
  SoftwareTarget target(540, 960);
  const Vec2 pivot{540, 960};
  // The right-hand factor applies first: the bar turns and scales about its own origin, then moves
  // to the pivot. In the other order the 180-degree case would carry the pivot itself to (-540,
  // -960), off the canvas.
  Affine transform = Affine::Translation(pivot) * Affine::RotationScale(c.degrees, c.scale);
  target.Paint(ListOf({ShapeCommand(SpriteShape::Rect, {0, -20, 400, 40}, kRed, 0.2f, transform)}));
  EXPECT_TRUE(Near(target.At(pivot + c.filled), Bytes(kRed)));
  EXPECT_TRUE(Near(target.At(pivot + c.clear), Bytes(kBlack)));
}

// At 45 degrees (200, 200) lies 283 along the bar, and (200, -200) is square to it. With x scaled
// by 0.5 the bar ends at 200, so 150 is covered and 300 is clear.
INSTANTIATE_TEST_SUITE_P(Turns, ShapeTransformTest,
                         ::testing::Values(TurnCase{0, {1, 1}, {300, 0}, {0, 300}},
                                           TurnCase{90, {1, 1}, {0, 300}, {300, 0}},  // counter-clockwise: up
                                           TurnCase{180, {1, 1}, {-300, 0}, {300, 0}},
                                           TurnCase{-90, {1, 1}, {0, -300}, {0, 300}},
                                           TurnCase{45, {1, 1}, {200, 200}, {200, -200}},
                                           TurnCase{0, {0.5f, 1}, {150, 0}, {300, 0}}),
                         tumblor::testing::CaseName());

struct LetterboxCase {
  int width, height;
  int barX, barY;  // a window pixel on a bar
  friend void PrintTo(const LetterboxCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " bar at " << c.barX << " " << c.barY;
  }
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, BarsKeepTheClearColourWhateverIsDrawn) {
  const LetterboxCase& c = GetParam();
  SoftwareTarget target(c.width, c.height);
  // Far larger than the canvas, as a panel sliding in from off screen might be.
  target.Paint(ListOf({ShapeCommand(SpriteShape::Rect, {-5000, -5000, 12000, 12000}, kRed)}, kBlue));
  EXPECT_TRUE(Near(target.AtWindow(c.barX, c.barY), Bytes(kBlue)));
  EXPECT_TRUE(Near(target.AtWindow(c.width / 2, c.height / 2), Bytes(kRed)));
}

// What is drawn over the bars (a veil, a docked banner) reaches them, on a whole paint and on
// a repaint of a changed area alike; the rest of the same list stays on the canvas.
TEST_P(LetterboxTest, OnlyACommandDrawnOverTheBarsReachesThem) {
  const LetterboxCase& c = GetParam();
  SoftwareTarget target(c.width, c.height);
  DrawCommand veil = ShapeCommand(SpriteShape::Rect, {-5000, -5000, 12000, 12000}, kRed);
  veil.overBars = true;
  const DrawCommand card = ShapeCommand(SpriteShape::Rect, {-5000, -5000, 12000, 12000}, kBlack);
  target.Paint(ListOf({veil}, kBlue));
  EXPECT_TRUE(Near(target.AtWindow(c.barX, c.barY), Bytes(kRed))) << "whole paint";
  target.Paint(ListOf({veil, card}, kBlue));
  EXPECT_TRUE(Near(target.AtWindow(c.barX, c.barY), Bytes(kRed))) << "under a card held to the canvas";
  EXPECT_TRUE(Near(target.AtWindow(c.width / 2, c.height / 2), Bytes(kBlack)));
  target.Paint(ListOf({}, kBlue));
  target.PaintArea(ListOf({veil}, kBlue), {-5000, -5000, 12000, 12000});
  EXPECT_TRUE(Near(target.AtWindow(c.barX, c.barY), Bytes(kRed))) << "repainted area";
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(LetterboxCase{600, 400, 10, 200}, LetterboxCase{600, 400, 590, 200}),
                         tumblor::testing::CaseName());

// A window taller than the canvas has no bars: the canvas on its top edge, and the room below
// it drawn as the canvas is, on a whole paint and a repaint alike.
TEST(SdlPainter, ATallWindowIsDrawnToItsEdges) {
  SoftwareTarget target(300, 1000);
  const DrawCommand panel = ShapeCommand(SpriteShape::Rect, {-5000, -5000, 12000, 12000}, kRed);
  target.Paint(ListOf({panel}, kBlue));
  for (int y : {1, 150, 600, 998}) EXPECT_TRUE(Near(target.AtWindow(150, y), Bytes(kRed))) << "whole paint, row " << y;
  target.Paint(ListOf({}, kBlue));
  target.PaintArea(ListOf({panel}, kBlue), {-5000, -5000, 12000, 12000});
  EXPECT_TRUE(Near(target.AtWindow(150, 998), Bytes(kRed))) << "repainted area";
}

TEST(SdlPainter, TextInksInsideItsRectInItsColour) {
  SoftwareTarget target(540, 960);
  const RectF rect{340, 860, 400, 200};
  const Color green{0, 1, 0, 1};
  target.Paint(ListOf({TextCommand("Tumble 8", rect, 80, green)}));
  SDL_Rect ink = target.InkBounds(Bytes(kBlack));
  // Canvas y runs up and window y down, so the rect's top edge is y + height and has the smaller
  // window y: 1060 becomes 430, and 860 becomes 530.
  Vec2 topLeft = target.View().CanvasToWindow({rect.x, rect.y + rect.height});
  Vec2 bottomRight = target.View().CanvasToWindow({rect.x + rect.width, rect.y});
  ASSERT_GT(ink.w, 0) << "nothing drawn";
  EXPECT_GE(ink.x, topLeft.x);
  EXPECT_LE(ink.x + ink.w, bottomRight.x);
  EXPECT_GE(ink.y, topLeft.y);
  EXPECT_LE(ink.y + ink.h, bottomRight.y);
  EXPECT_GT(ink.w, 100);  // 80 units a letter at half scale: the words span most of the rect
  // The heart of a stroke is the text's own colour.
  bool pureGreen = false;
  for (int y = ink.y; y < ink.y + ink.h; ++y)
    for (int x = ink.x; x < ink.x + ink.w; ++x) pureGreen |= Near(target.AtWindow(x, y), Bytes(green), 2);
  EXPECT_TRUE(pureGreen);
}

TEST(SdlPainter, TextAlignsWithinItsRect) {
  const RectF rect{140, 860, 800, 200};
  auto inkCentre = [&](TextAlign align) {
    SoftwareTarget target(540, 960);
    target.Paint(ListOf({TextCommand("42", rect, 80, kRed, align)}));
    SDL_Rect ink = target.InkBounds(Bytes(kBlack));
    return target.View().WindowToCanvas({ink.x + ink.w / 2.0f, 0}).x;
  };
  // Both limits lie 160 units in from the rect's edges at 140 and 940, so they mirror each other
  // about the centre.
  EXPECT_LT(inkCentre(TextAlign::Left), 300);
  EXPECT_NEAR(inkCentre(TextAlign::Center), 540, 6);
  EXPECT_GT(inkCentre(TextAlign::Right), 780);
}

TEST(SdlPainter, RotatedTextTurnsWithItsTransform) {
  SoftwareTarget target(540, 960);
  Affine transform = Affine::Translation({540, 960}) * Affine::RotationScale(90, {1, 1});
  // The rect is centred on the local origin, so the quarter turn leaves the text centred at (540,
  // 960).
  DrawCommand text = TextCommand("1111111", {-300, -50, 600, 100}, 80, kRed);
  text.transform = transform;
  target.Paint(ListOf({text}));
  SDL_Rect ink = target.InkBounds(Bytes(kBlack));
  EXPECT_GT(ink.h, 2 * ink.w);  // a line of text standing upright
}

// Numbers on a 180-unit brick: every length fits the brick, clear of its edges so that
// neighbours do not read as one number, and stays big enough to read.
class BrickNumberTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrickNumberTest, FitsTheBrickAndStaysLegible) {
  SoftwareTarget target(540, 960);
  const RectF brick{450, 870, 180, 180};
  target.Paint(ListOf({TextCommand(GetParam(), brick, 90, kRed)}));
  SDL_Rect ink = target.InkBounds(Bytes(kBlack));
  float scale = target.View().Scale();
  ASSERT_GT(ink.w, 0);
  // Dividing by the scale turns window pixels into canvas units. The limit is 0.92 * 180 = 165.6
  // units, or 82 whole pixels; the height check below keeps a long number from being shrunk too
  // far to fit.
  EXPECT_LE(ink.w / scale, 0.92f * brick.width);
  EXPECT_GE(ink.h / scale, 30);  // 15 pixels at phone size
}

INSTANTIATE_TEST_SUITE_P(Digits, BrickNumberTest, ::testing::Values("2", "64", "512", "4096", "65536"),
                         tumblor::testing::CaseName());

TEST(SdlPainter, ShapeColourMultipliesTheSpritesAndTheGlyphSitsInside) {
  SoftwareTarget target(540, 960);
  // White at alpha 0.5 only fades: times the sprite's green it leaves 128 over black. The glyph's
  // magenta fades alike and is blended on top, so red and blue become 128 and green halves again
  // to 64.
  DrawCommand shape = ShapeCommand(SpriteShape::RoundedRect, {340, 760, 400, 400}, {1, 1, 1, 0.5f});
  shape.sprite.color = {0, 1, 0, 1};
  shape.sprite.glyph = "+";
  shape.sprite.glyphColor = {1, 0, 1, 1};
  target.Paint(ListOf({shape}));
  EXPECT_TRUE(Near(target.At({380, 960}), {0, 128, 0, 255}, 2));  // half-faded green, left of the glyph
  // The cross's centre: faded the same, over the faded shape.
  EXPECT_TRUE(Near(target.At({540, 960}), {128, 64, 128, 255}, 2));
}

TEST(SdlPainter, MissingFontLogsAndStillPaintsShapes) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 54, 96, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Log log;
  {
    SdlPainter painter(renderer, {{{"/nonexistent/font.ttf"}}, {}}, log);
    painter.Paint(ListOf({ShapeCommand(SpriteShape::Rect, {0, 0, 1080, 1920}, kRed), TextCommand("8", {0, 0, 1080, 1920}, 90, kBlue)}),
                  Viewport::Fit(54, 96));
    SDL_RenderFlush(renderer);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("Font : /nonexistent/font.ttf")) << log.Lines()[0].text;
  EXPECT_EQ(static_cast<Uint32*>(surface->pixels)[48 * surface->pitch / 4 + 27], SDL_MapRGB(surface->format, 255, 0, 0));
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(SdlPainter, HugeTextKeepsItsSizePastTheLargestRendering) {
  SoftwareTarget target(540, 960);
  // 1600 units at half scale: 800 pixels, more than any text is rendered at.
  target.Paint(ListOf({TextCommand("8", {-1000, 0, 3080, 1920}, 1600, kRed)}));
  SDL_Rect ink = target.InkBounds(Bytes(kBlack));
  // 0.7 * 1600 is 1120 units, or 560 pixels of ink, so a smaller rendering has to be stretched to
  // pass.
  EXPECT_GT(ink.h / target.View().Scale(), 0.7f * 1600);  // a digit stands about 0.73 em tall
}

// Texts no longer shown give way to new ones within a bound that grows with the target: a
// game's run of scores piles up no further, and a screen's own texts all stay.
TEST(SdlPainter, KeepsTextsWithinABoundThatFollowsTheTargetsSize) {
  for (SDL_Point size : {SDL_Point{270, 480}, SDL_Point{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    SoftwareTarget target(size.x, size.y);
    // 270 x 480 x 2 is 259200, so the small target gets the floor of 1048576 bytes, while 1080 x
    // 1920 x 2 gives 4147200. The cast comes first so that the product is computed in size_t.
    const size_t bound = std::max(size_t{1} << 20, static_cast<size_t>(size.x) * size.y * 2);
    // Multiples of 37 are all different, so each frame brings a text not painted before.
    for (int score = 0; score < 300; ++score)
      target.Paint(ListOf({TextCommand(std::to_string(score * 37), {0, 800, 1080, 300}, 240, kRed)}));
    EXPECT_LE(target.Painter().Texts().Bytes(), bound);
    EXPECT_GT(target.Painter().Texts().Bytes(), bound / 2) << "the scores should fill the bound";

    DrawList screen = ListOf({});
    for (int i = 0; i < 30; ++i)
      screen.commands.push_back(TextCommand("LEVEL " + std::to_string(i), {0, 60.0f * i, 1080, 60}, 48, kBlue));
    // The second frame asks for the same 30 texts again; all must be held together, though old
    // scores had filled the cache.
    target.Paint(screen);
    target.Paint(screen);
    EXPECT_GE(target.Painter().Texts().Count(), 30u);
  }
}
