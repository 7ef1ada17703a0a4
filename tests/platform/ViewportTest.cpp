/*
 * Checks the mapping between the game's canvas, 1080 x 1920 units with y pointing up, and window
 * pixels, with y pointing down. The tests build a Viewport with Fit from a window size and compare
 * its answers with worked numbers or, for an empty window, only ask that they stay finite. Spare
 * width is split into two bars that lie off the canvas, while spare height all goes below it and
 * counts as usable room.
 */
#include "platform/Viewport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Scales such as 390 / 1080 have no exact float form, so a mapped point may be off by a
// thousandth.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

}  // namespace

TEST(Viewport, MapsCanvasAndWindowBothWaysWithLetterbox) {
  struct Case {
    const char* what;
    int width, height;
    float scale;
    // One point in both spaces, so a single row checks the mapping in either direction.
    Vec2 canvas, window;
  };
  // The scale is the smaller of width / 1080 and height / 1920. At 1920 x 1080 that is 0.5625,
  // which leaves bars of (1920 - 607.5) / 2 = 656.25 px. At 1080 x 2400 it is 1, and canvas y 300
  // lands on row 1920 - 300 = 1620.
  const Case cases[] = {
      // Tall phone: full width, the canvas at the top and 480 px of room below it.
      {"tall, bottom-left", 1080, 2400, 1, {0, 0}, {0, 1920}},
      {"tall, top-right", 1080, 2400, 1, {1080, 1920}, {1080, 0}},
      {"tall, inside", 1080, 2400, 1, {100, 300}, {100, 1620}},
      {"tall, the room below", 1080, 2400, 1, {100, -300}, {100, 2220}},
      // Wide desktop: full height, the canvas 607.5 px wide in the middle.
      {"wide, bottom-left", 1920, 1080, 0.5625f, {0, 0}, {656.25f, 1080}},
      {"wide, top-right", 1920, 1080, 0.5625f, {1080, 1920}, {1263.75f, 0}},
      {"wide, centre", 1920, 1080, 0.5625f, {540, 960}, {960, 540}},
      {"exact aspect, half size", 540, 960, 0.5f, {1080, 0}, {540, 960}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Viewport viewport = Viewport::Fit(test.width, test.height);
    EXPECT_FLOAT_EQ(viewport.Scale(), test.scale);
    ExpectNear(viewport.CanvasToWindow(test.canvas), test.window);
    ExpectNear(viewport.WindowToCanvas(test.window), test.canvas);
    // The transform is a second route to the same mapping and must agree with the point-by-point
    // one.
    ExpectNear(viewport.CanvasToWindowTransform().Apply(test.canvas), test.window);
  }
}

TEST(Viewport, BarsAreNotOnTheCanvasButTheRoomBelowATallWindowsCanvasIs) {
  struct Case {
    const char* what;
    int width, height;
    Vec2 window;
    bool onCanvas;
  };
  // At 1920 x 1080 the canvas spans x from 656.25 to 1263.75, so 600 and 1300 fall on the bars and
  // 700 does not.
  const Case cases[] = {
      {"tall, the top bar on the window's edge", 1080, 2400, {540, 10}, true},
      {"tall, the room below the canvas", 1080, 2400, {540, 2300}, true},
      {"tall, canvas", 1080, 2400, {540, 300}, true},
      {"tall, past the window's foot", 1080, 2400, {540, 2410}, false},
      {"wide, left bar", 1920, 1080, {600, 540}, false},
      {"wide, right bar", 1920, 1080, {1300, 540}, false},
      {"wide, canvas", 1920, 1080, {700, 540}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Viewport::Fit(test.width, test.height).ContainsWindowPoint(test.window), test.onCanvas);
  }
}

TEST(Viewport, MinimisedWindowKeepsTheMappingFinite) {
  // A scale taken straight from a 0 x 0 window would be 0, and dividing by it would give infinity
  // or NaN.
  Vec2 canvas = Viewport::Fit(0, 0).WindowToCanvas({0, 0});
  EXPECT_TRUE(std::isfinite(canvas.x) && std::isfinite(canvas.y));
}

TEST(Viewport, TheWholeWindowInCanvasUnitsTakesInTheBars) {
  struct Case {
    const char* what;
    int width, height;
    RectF window;
  };
  // Window size over scale: 1920 / 0.5625 = 3413.33 units wide, of which (3413.33 - 1080) / 2 =
  // 1166.67 lie left of the canvas, hence the negative x.
  const Case cases[] = {
      {"tall: 680 units below", 1080, 2600, {0, -680, 1080, 2600}},
      {"tall at half scale", 540, 1300, {0, -680, 1080, 2600}},
      {"wide: bars left and right", 1920, 1080, {-1166.67f, 0, 3413.33f, 1920}},
      {"the canvas's own shape", 540, 960, {0, 0, 1080, 1920}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    RectF window = Viewport::Fit(test.width, test.height).WindowInCanvas();
    EXPECT_NEAR(window.x, test.window.x, 0.01);
    EXPECT_NEAR(window.y, test.window.y, 0.01);
    EXPECT_NEAR(window.width, test.window.width, 0.01);
    EXPECT_NEAR(window.height, test.window.height, 0.01);
  }
}

// Where the scene has a wide arrangement, a window wider than tall takes the wide canvas; a
// square or taller one keeps the portrait canvas.
TEST(Viewport, AWindowWiderThanTallTakesTheWideCanvasWhereTheSceneHasOne) {
  struct Case {
    const char* what;
    int width, height;
    bool wide;
    float scale;
    Vec2 canvas, window;
  };
  // The wide canvas is 1920 x 1080. At 844 x 390 the height decides, 390 / 1080 = 0.361, and the
  // bars are about 75 px each; at 1024 x 768 the width decides, and 768 - 576 = 192 px stay free
  // below.
  const Case cases[] = {
      {"its own shape", 1920, 1080, true, 1, {1920, 1080}, {1920, 0}},
      {"a phone on its side: bars at the sides", 844, 390, true, 390.0f / 1080, {0, 0}, {(844 - 1920 * 390.0f / 1080) / 2, 390}},
      {"a tablet on its side: room below", 1024, 768, true, 1024.0f / 1920, {0, 0}, {0, 1080 * 1024.0f / 1920}},
      {"square", 1000, 1000, false, 1000.0f / 1920, {1080, 1920}, {(1000 - 1080 * 1000.0f / 1920) / 2 + 1080 * 1000.0f / 1920, 0}},
      {"upright", 1080, 1920, false, 1, {1080, 1920}, {1080, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Viewport viewport = Viewport::Fit(test.width, test.height, Viewport::Layouts::PortraitAndLandscape);
    EXPECT_EQ(viewport.Landscape(), test.wide);
    EXPECT_FLOAT_EQ(viewport.Scale(), test.scale);
    ExpectNear(viewport.CanvasToWindow(test.canvas), test.window);
    ExpectNear(viewport.WindowToCanvas(test.window), test.canvas);
  }
  EXPECT_FALSE(Viewport::Fit(1920, 1080).Landscape()) << "not asked for";
}
