/*
 * Checks that a draw list is painted into a square picture cut from the middle of the canvas, with
 * transparency kept, and that a size of zero is refused. The first test places shapes by canvas
 * coordinates, where y grows upward, and reads pixels back with y growing downward.
 */
#include "platform/sdl/SquarePicture.h"

#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPainter.h"

using namespace platform;

namespace {

SDL_Color At(const SDL_Surface& surface, int x, int y) {
  Uint32 pixel = static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
  SDL_Color color;
  // Decoding through the surface's own format keeps the test independent of its channel order.
  SDL_GetRGBA(pixel, surface.format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

DrawCommand Filled(RectF rect, Color color) {
  DrawCommand command;
  command.rect = rect;
  command.sprite = {"fill", SpriteShape::Rect, 0, {}, color, Color::White()};
  return command;
}

}  // namespace

// The picture is the canvas's central square: a shape in its upper-left quarter fills the
// picture's upper-left quarter, one below the square is cut away, and the rest stays clear.
TEST(SquarePicture, CopiesTheCanvasMiddleSquareKeepingTransparency) {
  // Half of the height left over lies below the square: on a 1080 by 1920 canvas that is 420, so
  // the red shape starts at 420 + 540 = 960.
  constexpr float kSquareBottom = (kCanvasHeight - kCanvasWidth) / 2;
  DrawList list;
  // Blue with zero alpha: a pixel nothing was drawn on must read back as transparent.
  list.clearColor = {0, 0, 1, 0};
  list.commands.push_back(Filled({0, kSquareBottom + kCanvasWidth / 2, kCanvasWidth / 2, kCanvasWidth / 2}, {1, 0, 0, 1}));
  list.commands.push_back(Filled({0, 0, kCanvasWidth, kSquareBottom}, {0, 1, 0, 1}));
  Log log;
  auto picture = SquarePicture::Paint(list, 64, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->w, 64);
  ASSERT_EQ(picture->h, 64);
  struct Case {
    int x, y;
    bool red;
  };
  // The quarter's edges fall at pixel 32. The samples at 30 and 34 stay clear of them, so edge
  // rounding cannot change the result.
  for (Case c : {Case{1, 1, true}, Case{30, 30, true}, Case{34, 30, false}, Case{30, 34, false},
                 Case{62, 62, false}, Case{1, 63, false}}) {
    SDL_Color color = At(*picture, c.x, c.y);
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << "," << c.y);
    if (c.red) {
      EXPECT_EQ(color.r, 255);
      EXPECT_EQ(color.a, 255);
    } else {
      EXPECT_EQ(color.a, 0) << "nothing drawn here, not even the shape below the square";
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SquarePicture, RefusesAnEmptySizeWithALogLine) {
  Log log;
  EXPECT_FALSE(SquarePicture::Paint({}, 0, SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), log));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Square picture : size 0");
}
