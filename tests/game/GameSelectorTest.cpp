// The game selector: its preset list, the page indicator, the layouts it asks the board for,
// and the time it stops for a locked mode.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ShippedAssets.h"
#include "TempDir.h"
#include "game/GamePreset.h"
#include "game/GameSelector.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "scene/GameScene.h"
#include "ui/MenuGame.h"

namespace {

using tumblor::GamePreset;
using tumblor::GameSelector;
using tumblor::testing::MenuGame;

// Adds 1 for each line logged at Error level; the comparison's bool converts to 0 or 1.
int ErrorCount(platform::Context& ctx) {
  int count = 0;
  for (const auto& line : ctx.GetLog().Lines()) count += line.level == platform::Log::Level::Error;
  return count;
}

// Loading is all or nothing: one bad entry leaves the whole list empty, and the error text names
// GamePresets. Each case gets its own asset folder and context, so no file carries over to the
// next.
TEST(GamePresetList, AMissingOrMalformedListGivesNoPresetsAndSaysWhy) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
  };
  // A valid entry. Listing it twice makes the repeated name the only fault in that case.
  const char* good = R"({"name": "A", "price": {"type": "Coins", "value": 0}, "boardSize": [5, 5],
                         "groupSize": 4, "nextBricksCount": 3, "coinChance": 0})";
  const Case cases[] = {
      {"no file", nullptr},
      {"not json", "{presets"},
      {"no list", "{}"},
      {"a board side of 1", R"({"presets": [{"name": "A", "price": {"type": "Coins", "value": 0},
        "boardSize": [1, 5], "groupSize": 4, "nextBricksCount": 3, "coinChance": 0}]})"},
      {"a coin chance above 1", R"({"presets": [{"name": "A", "price": {"type": "Coins", "value": 0},
        "boardSize": [5, 5], "groupSize": 4, "nextBricksCount": 3, "coinChance": 2}]})"},
      {"a name twice", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tumblor::testing::TempDir assets("tumblor-presets");
    std::string text = c.text ? c.text : "";
    // This case has a null text in the table like "no file", so it is told apart by its name and
    // its text is put together here.
    if (std::string(c.name) == "a name twice") text = std::string(R"({"presets": [)") + good + "," + good + "]}";
    // An empty text writes nothing, which leaves the folder without a list for the "no file" case.
    if (!text.empty()) std::ofstream(assets.Path() / "GamePresets.json") << text;
    platform::Context::Options options;
    options.assetDir = assets.Path();
    platform::Context ctx(std::move(options));
    auto list = GamePreset::Load(ctx);
    EXPECT_TRUE(list.presets.empty());
    EXPECT_NE(list.error.find("GamePresets"), std::string::npos) << list.error;
  }
}

TEST(GamePresetList, TheShippedListOffersAFreeFiveByFiveACoinAndAnAdMode) {
  platform::Context ctx(tumblor::testing::ShippedAssets());
  auto list = GamePreset::Load(ctx);
  ASSERT_TRUE(list.error.empty()) << list.error;
  // Must abort on a short list, because the checks below index the first preset.
  ASSERT_GE(list.presets.size(), 3u);
  EXPECT_TRUE(list.presets[0].price.IsFree());
  EXPECT_EQ(list.presets[0].boardSize, (tumblor::Coords{5, 5}));
  // Tells whether some preset that is not free asks for this kind of price; a free preset does not
  // count, whatever its type.
  auto priced = [&](tumblor::PriceType type) {
    return std::any_of(list.presets.begin(), list.presets.end(),
                       [type](const GamePreset& p) { return !p.price.IsFree() && p.price.type == type; });
  };
  EXPECT_TRUE(priced(tumblor::PriceType::Coins));
  EXPECT_TRUE(priced(tumblor::PriceType::Ads));
}

TEST(GameSelectorPresets, AnEmptyListLogsOneErrorAndDisablesTheNavigation) {
  // The error is logged once whether the loader gave a reason or left it empty.
  for (const char* why : {"", "GamePresets: cannot open GamePresets.json"}) {
    SCOPED_TRACE(why);
    platform::Context ctx;
    auto& navigation = ctx.CreateObject("Navigation", &ctx.SceneRoot());
    auto& next = ctx.CreateObject("Next", &navigation).AddComponent<platform::Button>();
    // Created without a parent, so its fields can be filled in before it joins the scene.
    // Attaching it below is what makes it report the empty list; no frame is run before the
    // checks.
    auto& selectorObject = ctx.CreateObject("GameSelector", nullptr);
    auto& selector = selectorObject.AddComponent<GameSelector>();
    selector.presetsError = why;
    selector.navigation = &navigation;
    selector.next = &next;
    selectorObject.SetParent(&ctx.SceneRoot());
    EXPECT_EQ(ErrorCount(ctx), 1);
    EXPECT_FALSE(navigation.ActiveSelf());
    EXPECT_FALSE(next.interactable);
    // With no presets the clicks must do nothing: no game appears and the error count stays at 1.
    selector.OnNextClick();
    selector.OnPreviousClick();
    EXPECT_FALSE(selector.currentGame);
    EXPECT_EQ(ErrorCount(ctx), 1);
  }
}

class SelectorTest : public testing::Test {
 protected:
  // Reaches the selector the way a player does, through the menu, then runs two frames so that the
  // screen is up before a test looks at it.
  SelectorTest() {
    game.Press("Menu");
    game.Press("Modes");
    game.game.Frames(2);
  }
  // Looked up again on every call instead of being kept, so a test does not hold on to a selector
  // whose scene has been left.
  GameSelector& Selector() { return *tumblor::StateDump::Selector(game.Ctx()); }
  // Runs one frame first so that the animator can enter the state it was asked for. It needs a
  // current game, and each call moves the game on by that frame.
  std::string Layout() {
    game.game.Frames(1);
    return Selector().currentGame->fieldAnimator->CurrentStateName();
  }
  float TimeScale() { return game.Ctx().GetTime().timeScale; }

  MenuGame game;
};

TEST_F(SelectorTest, OnlyTheTogglesOfTheCurrentPageIsOn) {
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    // Looks at every toggle, so a page left switched on after a step fails as surely as one that
    // was not switched on. The check comes before the click, which covers the opening page too.
    for (size_t i = 0; i < Selector().toggles.size(); ++i)
      EXPECT_EQ(Selector().toggles[i]->isOn, static_cast<int>(i) == Selector().currentGameIndex);
    Selector().OnNextClick();
  }
}

TEST_F(SelectorTest, TimeStoppedForALockedModeRunsAgainWhenTheSelectorIsLeft) {
  game.Press("Next");
  ASSERT_FALSE(Selector().IsOwned());
  // The time scale belongs to the context, not to the selector, so a stop left behind would freeze
  // the game scene that Back returns to.
  ASSERT_EQ(TimeScale(), 0);
  EXPECT_EQ(Layout(), GameSelector::MiddleField);
  game.Press("Back");
  game.game.Frames(1);
  EXPECT_EQ(game.Ctx().SceneName(), tumblor::GameScene::kName);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(SelectorTest, MinimisingAndMaximisingAPlayableModeRestoresItsTime) {
  // Minimising stops time even for a mode that may be played, and maximising must undo the stop,
  // the small layout and the hidden navigation together.
  Selector().MinimizeCurrentGame(true);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Layout(), GameSelector::SmallField);
  EXPECT_FALSE(game.Shown("Navigation"));
  Selector().MinimizeCurrentGame(false);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Layout(), GameSelector::BigField);
  EXPECT_TRUE(game.Shown("Navigation"));
  EXPECT_TRUE(game.Shown("Restart"));
}

TEST_F(SelectorTest, AfterGameOverMinimiseAndMaximiseKeepTheMiddleLayoutAndTheBlocker) {
  // Ends the game by calling the handler directly, so no board has to be filled first.
  Selector().currentGame->OnGameOver();
  EXPECT_TRUE(game.Shown("GameOver"));
  EXPECT_FALSE(game.Shown("Restart"));
  Selector().MinimizeCurrentGame(true);
  Selector().MaximizeCurrentGame();
  // A finished game must not grow back to BigField as a playable one does, or its board would look
  // open for play again.
  EXPECT_EQ(Layout(), GameSelector::MiddleField);
  EXPECT_TRUE(game.Shown("FieldBlocker"));
  EXPECT_TRUE(game.Shown("Navigation"));
  EXPECT_FALSE(game.Shown("Restart"));
}

TEST_F(SelectorTest, PlayAgainStartsANewGameOfTheSameMode) {
  Selector().currentGame->OnGameOver();
  game.Press("PlayAgain");
  EXPECT_FALSE(game.Shown("GameOver"));
  EXPECT_TRUE(game.Shown("Restart"));
  // The mode is recognised by the name of the object that owns the new game.
  EXPECT_EQ(Selector().currentGame->Owner().Name(), "Garden");
}

}  // namespace
