/*
 * Tests the form that picks the starting number after a replay. Each test builds a game, sets the
 * balance and goes through the menu to the form, then presses options and Play. Pressing an option
 * changes the number, the frame around it and the price; Play compares the price with the balance
 * and either charges it and gives the number to both waiting bricks, or reports too few coins and
 * leaves the form open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "meta/StartFormScreen.h"
#include "platform/Text.h"
#include "progress/EventManager.h"
#include "progress/UserProgress.h"
#include "ui/MenuGame.h"

using tumblor::StartFormScreen;
using tumblor::UserProgress;
using tumblor::testing::MenuGame;

namespace {

// A game restarted from the menu, on the start-number form, with `coins` to spend.
class StartForm {
 public:
  // The game member is built before this body runs, so the balance is set on a running game and is
  // in place before the form opens.
  explicit StartForm(int coins) {
    UserProgress::Current().SetCoins(coins);
    game.Press("Menu");
    game.Press("Replay");
    game.Press("YES");
    game.game.Frames(1);  // the new play area sets itself up
  }

  StartFormScreen& Form() { return *game.Hub().StartFormScreen->GetComponent<StartFormScreen>(); }
  // True only when the diamond and the amount are both on view.
  bool PriceShown() { return game.Shown("diamondTextDiamond") && game.Shown("diamondText"); }
  std::string PriceText() { return Form().diamondText->GetComponent<platform::Text>()->text; }
  platform::Vec2 BoxAt() { return Form().SelectedBox->Rect().WorldPosition(); }
  // Options are found by their number as object name under the card, so their position can be
  // compared with that of the frame.
  platform::Vec2 OptionAt(const char* option) {
    return ScreenOf().FindChild(std::string("Card/") + option)->Rect().WorldPosition();
  }
  platform::GameObject& ScreenOf() { return *game.Hub().StartFormScreen; }

  MenuGame game;
};

}  // namespace

TEST(StartFormScreen, PlayChargesThePriceOnlyWhenTheBalanceCoversItAndSaysWhenNot) {
  struct Case {
    const char* option;  // nullptr: the form's default
    int coins;
    bool plays;
    int coinsAfter;
  };
  // The priced options are tried with exactly their price and with one coin less: 300 buys 512,
  // while 299 is refused and kept. With 1000 coins, 8192 leaves 100.
  const std::vector<Case> cases{
      {nullptr, 0, true, 0},     {"2", 0, true, 0},        {"512", 300, true, 0},
      {"512", 299, false, 299},  {"2048", 600, true, 0},   {"2048", 599, false, 599},
      {"8192", 900, true, 0},    {"8192", 1000, true, 100}, {"8192", 899, false, 899},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option ? c.option : "default") + " with " + std::to_string(c.coins));
    StartForm form(c.coins);
    auto& controller = form.game.game.Controller();
    // Read before Play, because a refusal must leave both bricks with the numbers they had.
    int aimedBefore = controller.dummyBrick->Number(), nextBefore = controller.nextBrick->Number();
    int refusals = 0;
    tumblor::EventManager::notEnoughCoinsListener().Add([&refusals] { ++refusals; });
    if (c.option) form.game.Press(c.option);
    form.game.Press("Play");

    EXPECT_EQ(refusals, c.plays ? 0 : 1);
    EXPECT_EQ(UserProgress::Current().Coins(), c.coinsAfter);
    EXPECT_EQ(form.game.Shown("StartFormScreen"), !c.plays);
    EXPECT_EQ(form.game.Shown("TapToPlayScreen"), c.plays);
    // Without a press the form plays its default, 2.
    int chosen = c.option ? std::stoi(c.option) : 2;
    EXPECT_EQ(controller.dummyBrick->Number(), c.plays ? chosen : aimedBefore);
    EXPECT_EQ(controller.nextBrick->Number(), c.plays ? chosen : nextBefore);
  }
}

TEST(StartFormScreen, TheFirstBrickDroppedCarriesTheChosenNumber) {
  StartForm form(600);
  form.game.Press("2048");
  form.game.Press("Play");
  form.game.Press("TapToPlay");
  form.game.DismissAds();
  // The chosen number has to reach the brick that lands, not just the form.
  form.game.game.Drop(0);
  ASSERT_TRUE(form.game.game.Settle());
  EXPECT_EQ(form.game.game.NumberAt(0, 0), 2048);
}

TEST(StartFormScreen, ChoosingAnOptionMovesTheFrameAndShowsItsPrice) {
  StartForm form(0);
  EXPECT_FALSE(form.PriceShown());
  EXPECT_EQ(form.Form().number, 2);

  struct Step {
    const char* option;
    std::optional<std::string> price;  // none: the price is hidden
  };
  // Going back to the free 2 between priced options checks that the price is hidden and then comes
  // back.
  for (const Step& step : std::vector<Step>{{"512", "300"}, {"8192", "900"}, {"2", std::nullopt}, {"2048", "600"}}) {
    SCOPED_TRACE(step.option);
    form.game.Press(step.option);
    EXPECT_EQ(form.Form().number, std::stoi(step.option));
    EXPECT_EQ(form.BoxAt(), form.OptionAt(step.option));
    EXPECT_EQ(form.PriceShown(), step.price.has_value());
    if (step.price) {
      EXPECT_EQ(form.PriceText(), *step.price);
    }
  }
}

TEST(StartFormScreen, OpeningAgainResetsTheChoiceButLeavesTheFrame) {
  // Enough to pay for 2048 in full, since Play must succeed for the game to go on and be replayed.
  StartForm form(600);
  form.game.Press("2048");
  form.game.Press("Play");
  form.game.Press("TapToPlay");
  form.game.Press("Menu");
  form.game.Press("Replay");
  form.game.Press("YES");

  EXPECT_EQ(form.Form().number, 2);
  EXPECT_FALSE(form.PriceShown());
  // The number is 2 again while the frame still surrounds 2048, so the frame's place does not tell
  // which number is chosen.
  EXPECT_EQ(form.BoxAt(), form.OptionAt("2048"));
}

TEST(StartFormScreen, UnpricedNumbersAreFreeAndNamesMustBeNumbers) {
  StartForm form(0);
  form.game.Press("512");
  auto& card = *form.ScreenOf().FindChild("Card");
  platform::Vec2 boxBefore = form.BoxAt();

  // The number is read from the object's name; one that can't be read is logged, and number and
  // frame stay as they were.
  auto& named = form.game.Ctx().CreateObject("two", &card);
  form.Form().SelectedNumber(&named);
  EXPECT_EQ(form.Form().number, 512);
  EXPECT_EQ(form.BoxAt(), boxBefore);
  EXPECT_TRUE(form.game.Ctx().GetLog().Contains("StartFormScreen : option name is not a number : two"));

  // A number without a price keeps the price on show as it was, and costs nothing.
  auto& four = form.game.Ctx().CreateObject("4", &card);
  form.Form().SelectedNumber(&four);
  EXPECT_EQ(form.Form().number, 4);
  EXPECT_TRUE(form.PriceShown());
  EXPECT_EQ(form.PriceText(), "300");
  // The balance is 0, so charging the 300 still on show would have been refused and the form would
  // have stayed open.
  form.game.Press("Play");
  EXPECT_FALSE(form.game.Shown("StartFormScreen"));
  EXPECT_EQ(form.game.game.Controller().dummyBrick->Number(), 4);
}
