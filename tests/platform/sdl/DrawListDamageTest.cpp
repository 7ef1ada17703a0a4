/*
 * Checks the rectangle that has to be repainted when one draw list follows another, first by its
 * bounds and then by painting. The bounds tests edit one command of a small scene and ask which
 * old and new bounds the damage covers. The painting test draws the old list, repaints only the
 * damage from the new list, and compares the result pixel by pixel with a full paint of the new
 * list. The tests reach into the scene by command index, so its order matters to all that change
 * it.
 */
#include "platform/sdl/DrawListDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "platform/Log.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlPainter.h"

using namespace platform;

namespace {

// The rect is local to the command, and the translation then places it; the scene's rects are
// centred on the origin, so `at` is the middle of the shape.
DrawCommand Shape(RectF rect, Vec2 at, Color color, SpriteShape shape = SpriteShape::RoundedRect) {
  DrawCommand command;
  command.transform = Affine::Translation(at);
  command.rect = rect;
  command.color = color;
  command.sprite.shape = shape;
  return command;
}

DrawCommand Label(std::string text, Vec2 at, float fontSize = 60) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Text;
  command.transform = Affine::Translation(at);
  command.rect = {-100, -40, 200, 80};
  command.color = {0, 0, 0, 1};
  command.text = std::move(text);
  command.fontSize = fontSize;
  return command;
}

// A small scene: a backdrop, a row of bricks with numbers, a translucent veil over part of it.
DrawList Scene() {
  // The indices used below: 0 is the backdrop, 1 to 8 are four pairs of brick and label, and 9 is
  // the veil. Brick i is at 1 + 2 * i with its label right after it, so command 5 is the third
  // brick and 6 its number.
  DrawList list{{0.1f, 0.1f, 0.2f, 1}, {}};
  list.commands.push_back(Shape({-500, -900, 1000, 1800}, {540, 960}, {0.9f, 0.8f, 0.6f, 1}));
  for (int i = 0; i < 4; ++i) {
    list.commands.push_back(Shape({-90, -90, 180, 180}, {200.0f + 220 * i, 700}, {0.8f, 0.3f, 0.2f, 1}));
    // 2 << i gives the labels 2, 4, 8 and 16.
    list.commands.push_back(Label(std::to_string(2 << i), {200.0f + 220 * i, 700}));
  }
  // The veil spans x 240 to 840 and y 700 to 1100, so it lies over the upper part of the bricks.
  // Being translucent, it makes the paint order and any double painting visible.
  list.commands.push_back(Shape({-300, -200, 600, 400}, {540, 900}, {0, 0, 0, 0.4f}, SpriteShape::Rect));
  return list;
}

// Shared edges count as contained.
bool Contains(RectF outer, RectF inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

}  // namespace

TEST(DrawListDamage, CoversTheChangedCommandsOldAndNew) {
  DrawList before = Scene(), after = Scene();
  EXPECT_FALSE(DrawListDamage::Between(before, after));

  after.commands[3].transform = Affine::Translation({440, 760});  // the second brick moves
  auto damage = DrawListDamage::Between(before, after);
  ASSERT_TRUE(damage);
  EXPECT_TRUE(Contains(*damage, DrawListDamage::Bounds(before.commands[3])));
  EXPECT_TRUE(Contains(*damage, DrawListDamage::Bounds(after.commands[3])));
  EXPECT_FALSE(Contains(*damage, DrawListDamage::Bounds(before.commands[1]))) << "the first brick did not change";

  after = Scene();
  // The later commands all move down one index. A comparison index by index would find them
  // changed too and the damage would run on to the fourth brick; the width limit of 300, against a
  // brick's 180, rules that out.
  after.commands.erase(after.commands.begin() + 5);  // a brick vanishes
  damage = DrawListDamage::Between(before, after);
  ASSERT_TRUE(damage);
  EXPECT_TRUE(Contains(*damage, DrawListDamage::Bounds(before.commands[5])));
  EXPECT_LT(damage->width, 300);

  after = Scene();
  // A new clear colour shows wherever nothing covers it, so the damage is the whole canvas.
  after.clearColor = {1, 1, 1, 1};
  EXPECT_EQ(DrawListDamage::Between(before, after), (RectF{0, 0, 1080, 1920}));
}

TEST(DrawListDamage, TextBoundsReachPastAShortRect) {
  DrawCommand text = Label("1\n2\n3", {540, 960}, 100);  // three lines in an 80-unit rect
  RectF bounds = DrawListDamage::Bounds(text);
  EXPECT_EQ(bounds.width, 200);
  // 3 lines of 100 units at a line height of 1.16 make 348 units, far more than the rect's 80. The
  // text is centred on the rect, so the bounds grow equally up and down.
  EXPECT_GE(bounds.height, 3 * 100 * 1.16f);
  EXPECT_NEAR(bounds.y + bounds.height / 2, 960, 0.01f);
}

// Repainting only the damage over the old picture must give the new picture exactly.
struct ChangeCase {
  const char* name;
  std::function<void(DrawList&)> change;
  friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class PartialRepaintTest : public ::testing::TestWithParam<ChangeCase> {};

// Through the renderer alone, as on a GPU, and with the painter filling shapes into the surface
// itself, as in the window.
TEST_P(PartialRepaintTest, MatchesAFullPaint) {
  const int width = 270, height = 480;
  // A null surface makes the painter send its shapes through the renderer; given the surface, it
  // fills them there directly.
  for (bool ownFill : {false, true}) {
    SCOPED_TRACE(ownFill ? "filled into the surface" : "through the renderer");
    auto target = [&] { return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface* partial = target();
    SDL_Surface* full = target();
    SDL_Renderer* partialRenderer = SDL_CreateSoftwareRenderer(partial);
    SDL_Renderer* fullRenderer = SDL_CreateSoftwareRenderer(full);
    Log log;
    {
      // The inner block ends the painters before the renderers they draw with are destroyed.
      SdlPainter partialPainter(partialRenderer, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log, ownFill ? partial : nullptr);
      SdlPainter fullPainter(fullRenderer, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log, ownFill ? full : nullptr);
      const Viewport viewport = Viewport::Fit(width, height);
      DrawList before = Scene(), after = Scene();
      GetParam().change(after);
      partialPainter.Paint(before, viewport);
      auto damage = DrawListDamage::Between(before, after);
      ASSERT_TRUE(damage);
      // The old picture is still on the surface. The veil blended over its own old pixels would
      // come out darker, so the damaged area has to be built up again from the clear colour.
      partialPainter.Paint(after, viewport, *damage);
      fullPainter.Paint(after, viewport);
      // SDL may hold draw calls back in a batch; without the flush the surfaces could be compared
      // before everything is drawn.
      SDL_RenderFlush(partialRenderer);
      SDL_RenderFlush(fullRenderer);
    }
    int differing = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        differing += static_cast<Uint32*>(partial->pixels)[y * width + x] != static_cast<Uint32*>(full->pixels)[y * width + x];
    EXPECT_EQ(differing, 0) << GetParam().name;
    SDL_DestroyRenderer(partialRenderer);
    SDL_DestroyRenderer(fullRenderer);
    // A software renderer draws into its surface, so the surface is freed after it.
    SDL_FreeSurface(partial);
    SDL_FreeSurface(full);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PartialRepaintTest,
    ::testing::Values(
        ChangeCase{"move", [](DrawList& l) { l.commands[3].transform = Affine::Translation({430, 790}); }},
        ChangeCase{"pulse", [](DrawList& l) {
                     // The brick and its label grow together about their own centre, the brick
                     // from 180 to 192.6 units, so the edges fall between pixels.
                     for (int i : {3, 4}) l.commands[i].transform = l.commands[i].transform * Affine::RotationScale(0, {1.07f, 1.07f});
                   }},
        ChangeCase{"turn", [](DrawList& l) { l.commands[5].transform = l.commands[5].transform * Affine::RotationScale(30, {1, 1}); }},
        ChangeCase{"number", [](DrawList& l) { l.commands[6].text = "65536"; }},
        ChangeCase{"under the veil", [](DrawList& l) { l.commands[7].color = {0.2f, 0.5f, 0.9f, 1}; }},
        ChangeCase{"veil fades", [](DrawList& l) { l.commands.back().color.a = 0.1f; }},
        ChangeCase{"removed", [](DrawList& l) { l.commands.erase(l.commands.begin() + 1, l.commands.begin() + 3); }},
        ChangeCase{"inserted", [](DrawList& l) {
                     // Goes between the first brick and its label, shifting the commands behind it
                     // by one; the circle itself touches neither bricks nor veil.
                     l.commands.insert(l.commands.begin() + 2, Shape({-50, -50, 100, 100}, {300, 1200}, {0, 1, 0, 1}, SpriteShape::Circle));
                   }}),
    tumblor::testing::CaseName());
