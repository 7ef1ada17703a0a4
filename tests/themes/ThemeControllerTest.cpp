/*
 * Checks the controller that holds the theme in use, announces changes and purchases, and
 * remembers the choice in the player's progress. The stored id decides the starting theme, so
 * tests write it before they first ask for the controller. Setting a theme changes only the
 * running game, and saving it is a separate call. Each controller belongs to one context, and
 * Instance gives the one of the current context. The last test starts the whole game on damaged
 * catalogues and expects the built-in theme.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameLauncher.h"
#include "ShippedAssets.h"
#include "TempDir.h"
#include "platform/Context.h"
#include "progress/UserProgress.h"
#include "themes/ThemeController.h"
#include "themes/ThemesCollection.h"

using tumblor::PriceType;
using tumblor::ThemeController;
using tumblor::ThemePreset;
using tumblor::UserProgress;
using tumblor::testing::ShippedAssets;

namespace {

class ThemeControllerTest : public testing::Test {
 protected:
  // Loads the list straight from the assets, which gives the tests something to compare with that
  // does not pass through the controller.
  std::vector<ThemePreset> Catalogue() const { return tumblor::ThemesCollection::Load(ctx).themes; }

  platform::Context ctx{ShippedAssets()};
};

TEST_F(ThemeControllerTest, FirstRunShowsFirstThemeAndEventsCanBeRaisedAtOnce) {
  auto& themes = ThemeController::Instance();
  EXPECT_EQ(themes.CurrentTheme().name, Catalogue().front().name);
  // One subscriber is there before anybody adds one, so both events can be raised without a
  // listener of the test's own.
  EXPECT_EQ(themes.ThemeChanged.Count(), 1);
  EXPECT_EQ(themes.ThemePurchased.Count(), 1);
  EXPECT_EQ(&ThemeController::Instance(), &themes);
}

TEST_F(ThemeControllerTest, StoredThemeIdPicksThatTheme) {
  auto second = Catalogue().at(1).name;
  UserProgress::Current().SetCurrentThemeId(second);
  EXPECT_EQ(ThemeController::Instance().CurrentTheme().name, second);
}

TEST_F(ThemeControllerTest, AnOlderRunsControllerReadsAndWritesThatRunsRecord) {
  auto names = Catalogue();
  UserProgress::Of(ctx).SetCurrentThemeId(names.at(1).name);
  // Creating a second context makes it the current one, as the next line confirms; the older one
  // is from here on reachable only by naming it.
  platform::Context newer{ShippedAssets()};
  ASSERT_EQ(&platform::Context::Current(), &newer);

  auto& older = ThemeController::Of(ctx);
  EXPECT_EQ(older.CurrentTheme().name, names.at(1).name);
  older.SetCurrentTheme(names.at(2));
  older.SaveCurrentTheme();
  EXPECT_EQ(UserProgress::Of(ctx).CurrentThemeId(), names.at(2).name);
  // The newer run's record stays empty, so the older controller did not write through the current
  // context.
  EXPECT_EQ(UserProgress::Of(newer).CurrentThemeId(), "");
  EXPECT_EQ(ThemeController::Instance().CurrentTheme().name, names.front().name);
}

TEST_F(ThemeControllerTest, UnknownStoredIdFallsBackUntilSaved) {
  UserProgress::Current().SetCurrentThemeId("RetiredTheme");
  auto& themes = ThemeController::Instance();
  EXPECT_EQ(themes.CurrentTheme().name, Catalogue().front().name);
  // The fallback is for display only: the unknown id stays stored until a save replaces it with
  // the theme actually shown.
  EXPECT_EQ(UserProgress::Current().CurrentThemeId(), "RetiredTheme");

  themes.SaveCurrentTheme();
  EXPECT_EQ(UserProgress::Current().CurrentThemeId(), Catalogue().front().name);
}

TEST_F(ThemeControllerTest, SettingAThemeAlwaysRaisesThemeChangedWithoutSaving) {
  auto& themes = ThemeController::Instance();
  std::vector<std::string> raised;
  themes.ThemeChanged.Add([&](const ThemePreset& theme) { raised.push_back(theme.name); });
  auto second = themes.GetThemes().at(1);

  themes.SetCurrentTheme(second);
  // The same theme again on purpose: listeners are told each time, even when nothing changed.
  themes.SetCurrentTheme(second);

  EXPECT_EQ(raised, (std::vector<std::string>{second.name, second.name}));
  EXPECT_EQ(themes.CurrentTheme().name, second.name);
  // Still empty, because SaveCurrentTheme was not called.
  EXPECT_EQ(UserProgress::Current().CurrentThemeId(), "");
}

TEST_F(ThemeControllerTest, GetThemesHandsOutACopy) {
  auto& themes = ThemeController::Instance();
  auto copy = themes.GetThemes();
  // Renames and shortens the local list; the controller's own must keep its names and length.
  copy.front().name = "Renamed";
  copy.pop_back();

  auto again = themes.GetThemes();
  EXPECT_EQ(again.size(), Catalogue().size());
  EXPECT_EQ(again.front().name, Catalogue().front().name);
}

TEST_F(ThemeControllerTest, PurchaseIsStoredBeforeThemePurchasedIsRaised) {
  auto& themes = ThemeController::Instance();
  auto free = themes.GetThemes().front();
  ASSERT_EQ(free.price.value, 0);
  // A price of 0 does not make a theme purchased; it counts as such only after OnThemePurchased.
  EXPECT_FALSE(themes.IsThemePurchased(free));

  std::vector<std::string> order;
  UserProgress::Current().ProgressUpdate.Add([&] { order.push_back("ProgressUpdate"); });
  themes.ThemePurchased.Add([&](const ThemePreset& theme) {
    order.push_back("ThemePurchased " + theme.name);
    // Asked from inside the handler, where a purchase stored too late would still read as false.
    EXPECT_TRUE(themes.IsThemePurchased(theme));
  });
  themes.OnThemePurchased(free);

  EXPECT_EQ(order, (std::vector<std::string>{"ProgressUpdate", "ThemePurchased " + free.name}));
  EXPECT_TRUE(themes.IsThemePurchased(free));
}

}  // namespace

// ---- A damaged catalogue --------------------------------------------------------------------

namespace {

TEST(DamagedThemeCatalogue, LogsOneErrorAndPlaysWithTheBuiltInTheme) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file at all
  };
  // The cases run from no file at all through broken JSON and an empty or absent list to a theme
  // that is complete except for one malformed label colour.
  const Case cases[] = {
      {"Missing", nullptr},
      {"NotJson", "{\"themes\": ["},
      {"EmptyList", R"({"themes": []})"},
      {"NoList", R"({"colours": []})"},
      {"ThemeOfWrongShape", R"({"themes": [{"name": 3}]})"},
      {"BadColour", R"({"themes": [{"name": "A", "price": {"type": "Coins", "value": 0}, "label": {"labelType": "Text"},
                     "labelColors": ["#12"], "spriteColors": [], "spriteTexture": [], "emptyColor": "#000000",
                     "fieldColor": "#000000", "text": "#000000", "background": "#000000"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tumblor::testing::TempDir assets("themes");
    // Copies the real assets apart from the catalogue, so that whatever goes wrong comes from the
    // text under test.
    for (auto& entry : std::filesystem::directory_iterator(TUMBLOR_ASSET_DIR))
      if (entry.path().filename() != "ThemesCollection.json")
        std::filesystem::copy(entry.path(), assets.Path() / entry.path().filename());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game loads it.
    if (c.text) std::ofstream(assets.Path() / "ThemesCollection.json") << c.text;

    tumblor::LaunchOptions options;
    options.assetDir = assets.Path();
    options.echoLog = false;
    auto ctx = tumblor::GameLauncher::MakeContext(std::move(options));
    tumblor::GameLauncher::LoadGame(*ctx);
    // Half a second of play at 60 frames a second, so an error repeated from frame to frame would
    // push the count above one.
    for (int i = 0; i < 30; ++i) ctx->RunFrame(1.0f / 60);

    auto& controller = ThemeController::Of(*ctx);
    auto themes = controller.GetThemes();
    // Stops the test before front() is called on a list that might be empty.
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(controller.CurrentTheme().name, tumblor::ThemesCollection::BuiltInTheme().name);
    EXPECT_EQ(themes.front().price.value, 0);
    // Counts only errors that begin with the catalogue's prefix, so messages from other parts of
    // the game do not disturb the result.
    int themeErrors = 0;
    for (auto& line : ctx->GetLog().Lines())
      themeErrors += line.level == platform::Log::Level::Error && line.text.starts_with("ThemesCollection : ");
    EXPECT_EQ(themeErrors, 1);
  }
}

}  // namespace
