// The hammer and the swap tool on the real board: when a selection may start, what a cancel
// leaves behind, and the checks made before paying.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Play.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Tween.h"
#include "powers/Hammer.h"
#include "powers/PowerScreen.h"
#include "powers/SwapTool.h"
#include "progress/AppPathConfig.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

// Puts both tools on a played board and reaches them through the objects the game itself uses.
// Bricks are set with Place, tools started with Press and bricks picked with TapBrick; the
// selection flags are static, so they are shared beyond this fixture's objects.
class PowerToolTest : public ::testing::Test {
 public:
  GameController_Tumblor& Board() { return play.Controller(); }
  Hammer& TheHammer() { return *Board().GetComponent<Hammer>(); }
  SwapTool& TheSwap() { return *Board().GetComponent<SwapTool>(); }
  PowerScreen& Overlay() { return *TheHammer().powerBG; }
  platform::Image& Background() { return *Board().fieldTransform->GetComponent<platform::Image>(); }
  // Calls the button directly, without a pointer, then runs one frame so that its effects can take
  // hold before the test looks.
  void Press(const char* button) {
    play.game.ctx->Find(button)->GetComponent<platform::Button>()->Press();
    play.game.Frames(1);
  }
  // A click on the brick in that cell, as the pointer would make it.
  void TapBrick(int x, int y) {
    NumberedBrick* brick = Board().BrickAt({x, y});
    ASSERT_NE(brick, nullptr);
    // Taken once and used for both press and release, so that the two halves land on the same
    // point and make one click.
    platform::Vec2 centre = brick->Rect().WorldPosition();
    play.game.ctx->GetInput().QueuePointer(platform::PointerAction::Down, centre);
    play.game.Pointer(platform::PointerAction::Up, centre);
  }
  // The cell has to hold a brick, since the result of BrickAt is used without a null check.
  int Listeners(int x, int y) { return Board().BrickAt({x, y})->GetComponent<platform::Button>()->onClick.Count(); }
  // One strip that ignores the pointer makes this false. While a selection runs the strips must
  // let taps through to the bricks; afterwards they take column touches again.
  bool StripsTakeTaps() {
    auto& strips = Board().tapInputController->Owner();
    for (int i = 0; i < strips.ChildCount(); ++i)
      if (!strips.Child(i)->GetComponent<platform::Image>()->raycastTarget) return false;
    return true;
  }
  static bool Selecting() { return AppPathConfig::HammerTap() || AppPathConfig::SettingTap(); }

  Play play;
};

// What differs between the two tools, so that one test body can run for both.
struct Tool {
  const char* name;
  const char* button;
  const char* stockKey;
  int price;
  int bricks;  // taps that start the strike
};
// The hammer strikes on its first tap; the swap needs two bricks before it acts.
const Tool kTools[] = {{"hammer", "HammerButton", "HammerPower", 100, 1},
                       {"swap", "SwapButton", "SettingPower", 150, 2}};

}  // namespace

TEST_F(PowerToolTest, ASelectionStartsOnlyOnABoardAtRestWithNoOtherSelectionRunning) {
  struct Busy {
    const char* name;
    std::function<void(PowerToolTest&)> make;
  };
  // The first four hold the board back and the last two stand for a selection already running.
  // With two tools this makes twelve combinations.
  const Busy states[] = {
      {"falling", [](PowerToolTest& t) { t.Board().isFalling = true; }},
      {"animating", [](PowerToolTest& t) { t.Board().isAnimating = true; }},
      {"waiting for a drop", [](PowerToolTest& t) { t.Board().isWaitAnim = true; }},
      {"aim pending", [](PowerToolTest& t) { t.Board().isTapMove = true; }},
      {"hammer selecting", [](PowerToolTest&) { AppPathConfig::HammerTap() = true; }},
      {"swap selecting", [](PowerToolTest&) { AppPathConfig::SettingTap() = true; }},
  };
  // The brick is needed for the listener count below, and a refused selection must leave it
  // without one.
  play.Place({{0, 0, 4}});
  const platform::Color normal = Background().color;
  for (const Tool& tool : kTools)
    for (const Busy& state : states) {
      SCOPED_TRACE(std::string(tool.name) + " while " + state.name);
      state.make(*this);
      // Recorded after the state is made, because two of the states set one of these flags
      // themselves. The press must neither clear that flag nor raise the other.
      bool wasHammer = AppPathConfig::HammerTap(), wasSwap = AppPathConfig::SettingTap();
      Press(tool.button);
      EXPECT_EQ(AppPathConfig::HammerTap(), wasHammer);
      EXPECT_EQ(AppPathConfig::SettingTap(), wasSwap);
      EXPECT_FALSE(Overlay().Owner().ActiveSelf());
      EXPECT_EQ(Listeners(0, 0), 0);
      EXPECT_EQ(Background().color, normal);
      // The states were set by hand and no game step would end them, so they are cleared here or
      // they would block the next combination as well.
      Board().isFalling = Board().isAnimating = Board().isWaitAnim = Board().isTapMove = false;
      AppPathConfig::Init();
    }
}

TEST_F(PowerToolTest, CloseCancelsWithNothingPaidTheBoardColourBackAndNoBrickTakingTaps) {
  play.Place({{0, 0, 4}, {1, 0, 8}});
  const platform::Color normal = Background().color;
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    Press(tool.button);
    ASSERT_TRUE(Selecting());
    const platform::Color dark = Background().color;
    // Dimming is measured on the sum of the channels: it must fall below half of the normal sum,
    // stay above 0 and leave the alpha at 1.
    EXPECT_LT(dark.r + dark.g + dark.b, (normal.r + normal.g + normal.b) / 2) << "the board steps back";
    EXPECT_GT(dark.r + dark.g + dark.b, 0) << "in a shade of its own colour, not black";
    EXPECT_EQ(dark.a, 1);
    EXPECT_EQ(Listeners(0, 0), 1);
    EXPECT_FALSE(StripsTakeTaps());

    Press("PowerClose");
    EXPECT_FALSE(Selecting());
    EXPECT_FALSE(Overlay().Owner().ActiveSelf());
    EXPECT_TRUE(Overlay().topPanel->ActiveSelf());
    EXPECT_EQ(Background().color, normal);
    EXPECT_EQ(Listeners(0, 0), 0);
    // Removing the listener is not enough: a brick that still caught the pointer would swallow
    // touches meant for the strip behind it.
    EXPECT_FALSE(Board().BrickAt({0, 0})->sprite->raycastTarget);
    EXPECT_TRUE(StripsTakeTaps());
    // The starting stock of 2 is untouched, since payment comes with the strike and not with the
    // selection.
    EXPECT_EQ(play.Setting(tool.stockKey), 2);
  }
  // A touch on the board is a column touch again: it drops a brick.
  play.game.Drop(3);
  EXPECT_TRUE(play.game.Settle());
  EXPECT_NE(play.game.NumberAt(3, 0), 0);
  EXPECT_EQ(play.game.NumberAt(0, 0), 4);
}

TEST_F(PowerToolTest, SelectingAgainAfterACloseStrikesOnceAndTheAimingBrickNeverTakesTaps) {
  // The middle 8 is struck from a single row of different numbers, so nothing falls or merges
  // afterwards and the board shows the strike alone.
  play.Place({{0, 0, 4}, {1, 0, 8}, {2, 0, 16}});
  Press("HammerButton");
  Press("PowerClose");
  Press("HammerButton");
  // The aiming brick is a numbered brick too, but it is not on the board, so making bricks
  // tappable must pass it by.
  NumberedBrick& aiming = *Board().dummyBrick;
  EXPECT_EQ(aiming.GetComponent<platform::Button>()->onClick.Count(), 0);
  EXPECT_FALSE(aiming.sprite->raycastTarget);

  TapBrick(1, 0);
  TapBrick(0, 0);  // a second tap while striking finds no listener left
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 4}, {2, 0, 16}}));
  // One hammer gone from 2. Listeners doubled by the second selection, or a second tap that
  // counted, would show as a lower stock or a higher quest count.
  EXPECT_EQ(play.Setting("HammerPower"), 1);
  EXPECT_EQ(play.Setting("UseHammerQuest"), 1);
  EXPECT_EQ(Listeners(0, 0), 0);
}

TEST_F(PowerToolTest, TheBalanceIsCheckedAgainWhenTheStrikeIsPaid) {
  play.Place({{0, 0, 4}, {1, 0, 8}});
  const platform::Color normal = Background().color;
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    // An empty stock makes the tool cost coins, and exactly the price lets the selection start:
    // 100 for the hammer, 150 for the swap.
    play.game.ctx->Prefs().SetInt(tool.stockKey, 0);
    UserProgress::Current().SetCoins(tool.price);
    Press(tool.button);
    ASSERT_TRUE(Selecting());
    // One coin short at the moment of paying, 99 or 149, so the strike must be dropped and the
    // selection closed as if cancelled.
    UserProgress::Current().SetCoins(tool.price - 1);  // spent elsewhere meanwhile
    // The hammer taps column 0; the swap taps columns 0 and 1. The board survives unchanged, so
    // the second tool can use the same bricks.
    for (int x = 0; x < tool.bricks; ++x) TapBrick(x, 0);
    ASSERT_TRUE(play.game.Settle());
    EXPECT_EQ(UserProgress::Current().Coins(), tool.price - 1);
    EXPECT_FALSE(Selecting());
    EXPECT_FALSE(Overlay().Owner().ActiveSelf());
    EXPECT_EQ(Background().color, normal);
    EXPECT_EQ(Listeners(0, 0) + Listeners(1, 0), 0);
    EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 4}, {1, 0, 8}}));
  }
}

TEST_F(PowerToolTest, ASwapWhoseFirstBrickIsGoneBeforeTheSecondTapPaysNothing) {
  play.Place({{0, 0, 4}, {1, 0, 8}, {2, 0, 16}});
  Press("SwapButton");
  TapBrick(0, 0);
  TapBrick(0, 0);  // the same brick twice counts once
  EXPECT_EQ(TheSwap().settingSelect.size(), 1u);
  // Removes the chosen brick behind the tool's back. The second tap then completes a pair of which
  // one half no longer exists, and that must end the selection without a payment.
  play.game.ctx->Destroy(&Board().BrickAt({0, 0})->Owner());
  TapBrick(1, 0);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.Setting("SettingPower"), 2);
  EXPECT_FALSE(Selecting());
  EXPECT_TRUE(TheSwap().settingSelect.empty());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{1, 0, 8}, {2, 0, 16}}));
}

TEST_F(PowerToolTest, ASwapTradesTwoBricksKeepingTheirNumbers) {
  // Neither 4, 8, 16 nor the swapped 16, 8, 4 has equal neighbours, so no merge hides the result
  // of the exchange.
  play.Place({{0, 0, 4}, {1, 0, 8}, {2, 0, 16}});
  Press("SwapButton");
  TapBrick(0, 0);
  TapBrick(2, 0);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 16}, {1, 0, 8}, {2, 0, 4}}));
  // The bricks must rest exactly on their new cells. The board data alone could be right while a
  // picture was left short of its place.
  EXPECT_EQ(Board().BrickAt({0, 0})->Rect().anchoredPosition, Board().GetBrickPosition(Coords{0, 0}));
  EXPECT_EQ(Board().BrickAt({2, 0})->Rect().anchoredPosition, Board().GetBrickPosition(Coords{2, 0}));
  EXPECT_EQ(play.Setting("SettingPower"), 1);
  EXPECT_EQ(play.Setting("UseHammerQuest"), 0);
}

// The merge after the swap frees the top cell of a full column: that column must take a drop again.
TEST_F(PowerToolTest, ASwapThatEmptiesATopCellLeavesTheColumnOpenForTheNextDrop) {
  // Swapping the 8 on top with the 4 beside the column puts 4 on 4, which merge to 8 in row 5 and
  // leave row 6 empty. The alternating 2 and 4 below keep the rest still.
  play.Place({{0, 0, 2}, {0, 1, 4}, {0, 2, 2}, {0, 3, 4}, {0, 4, 2}, {0, 5, 4}, {0, 6, 8}, {1, 0, 4}});
  Press("SwapButton");
  TapBrick(0, 6);
  TapBrick(1, 0);
  ASSERT_TRUE(play.game.Settle());
  EXPECT_EQ(play.CurrentBoard(), Play::BoardOf({{0, 0, 2}, {0, 1, 4}, {0, 2, 2}, {0, 3, 4}, {0, 4, 2}, {0, 5, 8}, {1, 0, 8}}));
  EXPECT_FALSE(Board().isFirst);
  // A 16 does not merge with the 8 beneath it, so it has to stay in row 6, the cell that was
  // freed.
  ASSERT_TRUE(play.DropNumber(0, 16));
  EXPECT_EQ(play.game.NumberAt(0, 6), 16);
}

TEST_F(PowerToolTest, TheRayTurnsOnceHoweverOftenASelectionStarts) {
  auto& tweens = play.game.ctx->Tweens();
  play.Place({{0, 0, 4}});
  Press("HammerButton");
  play.game.Frames(30);  // the hammer has flown in; only the ray turns
  // Taken as the reference instead of a fixed number. A ray started anew with each selection would
  // raise the count by one per round.
  const int turning = tweens.Running();
  EXPECT_GE(turning, 1);
  for (const char* button : {"SwapButton", "HammerButton", "SwapButton"}) {
    Press("PowerClose");
    Press(button);
    play.game.Frames(30);
    EXPECT_EQ(tweens.Running(), turning) << button;
  }
}
