// The game in a window of another shape than the canvas (a phone taller than 9:16, a desktop
// window dragged tall or wide): a wide one letterboxes the canvas; a tall one has the canvas at
// its top, the top bar on its edge, and the game area reaching down to the banner docked at its
// foot; a dialog's veil covers the bars and the room below it meets. Where the player asks for
// it, a wide one takes the wide canvas: the board on the left, the top bar and the tools on the
// right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/DrawListBuilder.h"
#include "platform/RectTransform.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "ui/MenuGame.h"

namespace {

using platform::RectF;
using tumblor::testing::MenuGame;

MenuGame InWindow(int width, int height) {
  MenuGame game([width, height](platform::Context& ctx) { ctx.SetWindowSize(width, height); });
  game.game.Frames(60);  // the banner has loaded
  return game;
}

RectF WorldRectOf(MenuGame& game, const char* name) {
  platform::GameObject* object = game.Ctx().Find(name);
  EXPECT_NE(object, nullptr) << name;
  return object ? object->Rect().WorldRect() : RectF{};
}

// Where an upright draw command lands on the canvas.
RectF CanvasRect(const platform::DrawCommand& command) {
  platform::Vec2 a = command.transform.Apply(command.rect.Min());
  platform::Vec2 b = command.transform.Apply(command.rect.Min() + command.rect.Size());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The first shape drawn in `color` (its alpha aside), if any.
std::optional<RectF> DrawnIn(MenuGame& game, platform::Color color) {
  for (const platform::DrawCommand& command : platform::BuildDrawList(game.Ctx()).commands)
    if (command.kind == platform::DrawCommand::Kind::Shape && command.color.r == color.r &&
        command.color.g == color.g && command.color.b == color.b)
      return CanvasRect(command);
  return std::nullopt;
}

void ExpectNear(const RectF& actual, const RectF& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.5);
  EXPECT_NEAR(actual.y, expected.y, 0.5);
  EXPECT_NEAR(actual.width, expected.width, 0.5);
  EXPECT_NEAR(actual.height, expected.height, 0.5);
}

}  // namespace

TEST(TallWindow, TheTopBarIsOnTheTopEdgeAndTheGameAreaReachesDownToTheBannerOnTheFoot) {
  struct Case {
    const char* what;
    int width, height;
    float lift;  // the game area's foot above the canvas's (below it, negative)
  };
  const Case cases[] = {
      {"the canvas's own shape", 1080, 1920, 150},
      {"room of 80 under the canvas", 1080, 2000, 70},
      {"room of 680, more than the banner", 1080, 2600, -530},
      {"a phone's 9:21", 1080, 2520, -450},
      {"a wide window", 1920, 1080, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuGame game = InWindow(c.width, c.height);
    const RectF window = game.Ctx().Window().WindowInCanvas();
    const RectF banner = WorldRectOf(game, "SimulatedBanner");
    EXPECT_NEAR(banner.y, window.y, 0.01) << "on the window's bottom edge";
    EXPECT_NEAR(banner.height, 150, 0.01);
    EXPECT_NEAR(WorldRectOf(game, "GameArea").y, c.lift, 0.01);
    const RectF bar = WorldRectOf(game, "TopPanel");
    EXPECT_NEAR(bar.y + bar.height, window.y + window.height, 0.01) << "the top bar on the window's top edge";
    // The power row stays clear of the banner, and the banner inside the window.
    EXPECT_GE(WorldRectOf(game, "VideoAds").y, banner.y + banner.height);
    EXPECT_GE(banner.x, window.x);
    EXPECT_LE(banner.x + banner.width, window.x + window.width);
  }
}

TEST(TallWindow, ADialogsVeilCoversTheBarsAndTheLoadingCoverTheWholeWindow) {
  for (auto [width, height] : {std::pair{1080, 2600}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    MenuGame game = InWindow(width, height);
    const RectF window = game.Ctx().Window().WindowInCanvas();
    game.Press("Menu");
    game.Press("Replay");
    game.game.Frames(30);
    std::optional<RectF> veil = DrawnIn(game, tumblor::Palette::kOverlay);
    ASSERT_TRUE(veil) << "the restart dialog's veil is drawn";
    // Out to the window's bottom and side edges; up to the top bar, which stays lit, and the
    // letterbox bar over it with it.
    const float barFoot = platform::kCanvasHeight - tumblor::Layout::kTopBarHeight;
    ExpectNear(*veil, {window.x, window.y, window.width, barFoot - window.y});

    game.Press("NO");
    game.Press("Close");   // NO goes back to the menu; its close to the board
    game.game.Frames(30);  // the dialog and the menu have faded out
    game.Ctx().SceneRoot().FindChild("AdLoading")->SetActive(true);
    game.game.Frames(1);
    std::optional<RectF> cover = DrawnIn(game, tumblor::Palette::kOverlay);
    ASSERT_TRUE(cover) << "the loading cover is drawn";
    ExpectNear(*cover, window);
  }
}

// A window dragged tall and back mid-game: the layout follows each shape at once, the board
// keeps its bricks, and a drop after each change lands where it is aimed.
TEST(TallWindow, TheLayoutFollowsAResizeAndTheGameGoesOn) {
  MenuGame game = InWindow(1080, 1920);
  game.game.Drop(0);
  ASSERT_TRUE(game.game.Settle());
  struct Step {
    int height;
    float lift;
    int column;  // empty so far, with empty neighbours: the drop stays there
  };
  for (const Step& step : {Step{2520, -450, 4}, Step{1920, 150, 2}}) {
    const auto [height, lift, column] = step;
    SCOPED_TRACE(height);
    const int before = game.game.NumberAt(0, 0);
    game.Ctx().SetWindowSize(1080, height);
    game.game.Frames(2);
    EXPECT_NEAR(WorldRectOf(game, "GameArea").y, lift, 0.01);
    const RectF window = game.Ctx().Window().WindowInCanvas();
    const RectF bar = WorldRectOf(game, "TopPanel");
    EXPECT_NEAR(bar.y + bar.height, window.y + window.height, 0.01);
    EXPECT_EQ(game.game.NumberAt(0, 0), before) << "the board kept";
    game.game.Drop(column);
    ASSERT_TRUE(game.game.Settle());
    EXPECT_NE(game.game.NumberAt(column, 0), 0) << "the drop aimed at column " << column << " landed there";
  }
}

// A window dragged from upright to wide and back mid-game, with the wide arrangement asked for:
// the wide canvas is taken and left at once, the board moves to the left and the top bar to the
// right panel's top, the bricks stay, and a drop after each change lands where it is aimed.
TEST(TallWindow, AWideWindowTakesTheWideArrangementLiveAndTheGameGoesOn) {
  MenuGame game([](platform::Context& ctx) { ctx.Prefs().SetInt("LandscapeLayout", 1); });
  game.game.Frames(60);  // the banner has loaded
  game.game.Drop(0);
  ASSERT_TRUE(game.game.Settle());
  const RectF portraitBoard = WorldRectOf(game, "Field");
  const RectF portraitMenu = WorldRectOf(game, "Menu");
  struct Step {
    int width, height;
    bool wide;
    int column;  // empty so far, with empty neighbours: the drop stays there
  };
  for (const Step& step : {Step{1920, 1080, true, 4}, Step{1080, 1920, false, 2}}) {
    SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
    const int before = game.game.NumberAt(0, 0);
    game.Ctx().SetWindowSize(step.width, step.height);
    game.game.Frames(2);
    ASSERT_EQ(game.Ctx().Window().Landscape(), step.wide);
    const RectF board = WorldRectOf(game, "Field");
    const RectF menu = WorldRectOf(game, "Menu");
    const RectF banner = WorldRectOf(game, "SimulatedBanner");
    if (step.wide) {
      // The board at the left, inside the canvas's height and clear of the panel, on its right,
      // where the menu button stands at the top and the banner at the foot.
      EXPECT_GE(board.y, 0);
      EXPECT_LE(board.y + board.height, platform::kLandscapeCanvasHeight);
      EXPECT_LE(board.x + board.width, menu.x);
      EXPECT_GE(board.x, 0);
      EXPECT_NEAR(menu.y + menu.height, platform::kLandscapeCanvasHeight - 15, 0.5) << "the bar on the top edge";
      EXPECT_GE(banner.x, board.x + board.width);
      EXPECT_NEAR(banner.x + banner.width, platform::kLandscapeCanvasWidth, 0.5);
    } else {
      ExpectNear(board, portraitBoard);
      ExpectNear(menu, portraitMenu);
    }
    EXPECT_EQ(game.game.NumberAt(0, 0), before) << "the board kept";
    game.game.Drop(step.column);
    ASSERT_TRUE(game.game.Settle());
    EXPECT_NE(game.game.NumberAt(step.column, 0), 0) << "the drop aimed at column " << step.column << " landed there";
  }
}

// Not asked for, a wide window letterboxes the portrait canvas as it always did.
TEST(TallWindow, AWideWindowKeepsThePortraitCanvasUnlessTheWideArrangementIsAskedFor) {
  MenuGame game = InWindow(1920, 1080);
  EXPECT_FALSE(game.Ctx().Window().Landscape());
  EXPECT_FLOAT_EQ(game.Ctx().SceneRoot().Rect().Size().x, platform::kCanvasWidth);
}
