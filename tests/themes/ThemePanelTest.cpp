// The theme chooser in the running game: what it keeps, what it never hands out, and what
// happens when the scene goes while a locked theme is previewed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/MenuGame.h"
#include "platform/Camera.h"
#include "progress/UserProgress.h"
#include "scene/SelectorScene.h"
#include "themes/ThemeController.h"

namespace {

using tumblor::ThemeController;
using tumblor::ThemePreset;
using tumblor::UserProgress;
using tumblor::testing::MenuGame;

// gtest builds a fresh fixture, and so a fresh game, for each test. The theme and progress are
// read through static accessors, not through the game member.
class ThemePanelTest : public testing::Test {
 protected:
  // The callback goes straight into the game's constructor, so a derived fixture can plant stored
  // progress before its test body runs.
  explicit ThemePanelTest(std::function<void(platform::Context&)> prepare = {}) : game(std::move(prepare)) {}

  // Expects the board in front with the menu closed, because the Themes entry is pressed inside
  // the menu.
  void OpenChooser() {
    game.Press("Menu");
    game.Press("Themes");
  }
  const std::string& Current() { return ThemeController::Instance().CurrentTheme().name; }

  MenuGame game;
};

TEST_F(ThemePanelTest, TheChooserStandsInTheMenusPlaceItsCloseGoesBackThereAndPlayGoesToTheBoard) {
  OpenChooser();
  EXPECT_TRUE(game.Shown("ThemePanel/Content"));
  EXPECT_FALSE(game.Shown("MenuScreen"));
  EXPECT_EQ(game.Ctx().GetTime().timeScale, 0) << "the board waits behind the chooser";
  game.Press("ThemesClose");
  EXPECT_FALSE(game.Shown("ThemePanel/Content"));
  EXPECT_TRUE(game.Shown("MenuScreen"));
  EXPECT_TRUE(game.Shown("closeBtn"));

  // No Menu press is needed here: the close above has already brought the menu back. Leaving by
  // ThemePlay skips the menu and lets time run again.
  game.Press("Themes");
  game.Press("ThemePlay");
  EXPECT_FALSE(game.Shown("ThemePanel/Content"));
  EXPECT_FALSE(game.Shown("MenuScreen"));
  EXPECT_TRUE(game.Shown("menuBtn"));
  EXPECT_FALSE(game.Shown("closeBtn"));
  EXPECT_EQ(game.Ctx().GetTime().timeScale, 1);
}

TEST_F(ThemePanelTest, TappingTheCurrentTileAgainStillRaisesThemeChanged) {
  OpenChooser();
  int raised = 0;
  // Subscribed after the chooser opens, so that only the two taps are counted. The second picks a
  // theme that is already current and must still raise the event.
  ThemeController::Instance().ThemeChanged.Add([&](const ThemePreset&) { ++raised; });
  game.Press("Sunny");
  game.Press("Sunny");
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(game.Shown("ThemePlay"));
}

TEST_F(ThemePanelTest, LeavingTheSceneMidPreviewRestoresTheLastOwnedTheme) {
  OpenChooser();
  game.Press("Lagoon");
  ASSERT_EQ(Current(), "Lagoon");
  game.Ctx().LoadScene(tumblor::SelectorScene::kName);
  // The frames let the requested scene load happen, and with it the end of the chooser, before the
  // theme is read.
  game.game.Frames(2);
  EXPECT_EQ(Current(), "Sunny");
  auto sunny = ThemeController::Instance().GetThemes().front();
  EXPECT_EQ(game.Ctx().Global<platform::Camera>().background, sunny.background);
  // Only rules out that the preview was stored; it does not demand that any particular id was
  // written.
  EXPECT_NE(UserProgress::Current().CurrentThemeId(), "Lagoon");
}

class ThemePanelCoveredPrice : public ThemePanelTest {
 protected:
  // 500 is Lagoon's whole price, so nothing is left to pay when the tile is tapped.
  ThemePanelCoveredPrice()
      : ThemePanelTest([](platform::Context&) { UserProgress::Current().SetItemPurchaseProgress("Lagoon", 500); }) {}
};

// The unlock group is shown before its price is set, so the purchase that the stored
// progress completes at once ends with the play button, not with the unlock group on top.
TEST_F(ThemePanelCoveredPrice, APriceAlreadyCoveredEndsWithThePlayButton) {
  OpenChooser();
  game.Press("Lagoon");
  EXPECT_TRUE(game.Shown("ThemePlay"));
  EXPECT_FALSE(game.Shown("ThemeUnlockGroup"));
  EXPECT_TRUE(ThemeController::Instance().IsThemePurchased(ThemeController::Instance().CurrentTheme()));
  EXPECT_EQ(UserProgress::Current().Coins(), 0);
  // Unlike after a mere preview, closing now keeps Lagoon and stores it, because the theme is
  // owned.
  game.Press("ThemesClose");
  EXPECT_EQ(Current(), "Lagoon");
  EXPECT_EQ(UserProgress::Current().CurrentThemeId(), "Lagoon");
}

class ThemePanelStoredLocked : public ThemePanelTest {
 protected:
  // Stores Lagoon as the chosen theme without any purchase, as if the id alone could grant it.
  ThemePanelStoredLocked()
      : ThemePanelTest([](platform::Context&) { UserProgress::Current().SetCurrentThemeId("Lagoon"); }) {}
};

TEST_F(ThemePanelStoredLocked, AStoredLockedThemeIsNotGivenAway) {
  // Checked before the chooser opens: the fall back to the first theme happens at start, not when
  // the panel is shown.
  EXPECT_EQ(Current(), "Sunny");
  OpenChooser();
  EXPECT_TRUE(game.Shown("ThemePlay"));
  // Closing also replaces the stored id, so the locked theme does not come back at the next start.
  game.Press("ThemesClose");
  EXPECT_EQ(UserProgress::Current().CurrentThemeId(), "Sunny");
}

}  // namespace
