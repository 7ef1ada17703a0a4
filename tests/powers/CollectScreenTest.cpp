/*
 * Checks the reward pop-up in a running game scene: which pictures and amount each payout shows,
 * when it hides again, and which pop-up counts as the live one. The tests reach it through
 * CollectScreen::Instance, show payouts directly and read its object, pictures and text back.
 * Pictures add up from one payout to the next, so StopAnim has to come in between where a single
 * one is wanted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "GameHarness.h"
#include "platform/GameObject.h"
#include "powers/CollectScreen.h"
#include "progress/Director.h"
#include "progress/EventManager.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::GameHarness;

namespace {

// The game scene started, the cover and the daily reward still up; the pop-up registered.
class CollectScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Frames(2);
    popup = CollectScreen::Instance();
    // A fatal failure here makes gtest skip the test body, so the tests may use popup unchecked.
    ASSERT_NE(popup, nullptr);
  }
  platform::GameObject& Popup() { return popup->Owner(); }
  // Which of the diamond, hammer and spanner pictures are shown, as "DHS" with '-' for hidden.
  std::string Pictures() {
    // The length so far is the index into DHS: at the third picture it is 2, which gives S.
    std::string shown;
    for (auto* picture : {&popup->diamondCollect, &popup->hammerCollect, &popup->settingCollect})
      shown += (*picture)->ActiveSelf() ? "DHS"[shown.size()] : '-';
    return shown;
  }
  // Frames until the pop-up has hidden itself, at most `seconds` of game time.
  bool WaitHidden(float seconds) {
    // Stops at the first hidden frame; 3 seconds allow at most 180 frames.
    for (int i = 0; i < seconds * 60 && Popup().ActiveSelf(); ++i) game.Frames(1);
    return !Popup().ActiveSelf();
  }

  GameHarness game;
  CollectScreen* popup = nullptr;
};

}  // namespace

TEST_F(CollectScreenTest, EachPayoutShowsItsPictureAndAmountAndCreditsNothing) {
  struct Payout {
    const char* name;
    std::function<void(CollectScreen&, std::int32_t)> show;
    std::function<int()> balance;
    const char* pictures;
  };
  Director& director = *Director::Instance();
  UserProgress::Current().SetCoins(10);

  const Payout payouts[] = {
      {"coins", [](CollectScreen& c, std::int32_t n) { c.ShowCoins(n); }, [] { return UserProgress::Current().Coins(); }, "D--"},
      {"hammers", [](CollectScreen& c, std::int32_t n) { c.ShowHammers(n); }, [&] { return director.gs_HammerPower(); }, "-H-"},
      {"swaps", [](CollectScreen& c, std::int32_t n) { c.ShowSwaps(n); }, [&] { return director.gs_SettingPower(); }, "--S"},
  };
  for (const Payout& payout : payouts) {
    SCOPED_TRACE(payout.name);
    const int before = payout.balance();
    payout.show(*popup, 55);
    EXPECT_EQ(payout.balance(), before) << "the reward was credited before it is shown";
    EXPECT_TRUE(Popup().ActiveSelf());
    EXPECT_EQ(Pictures(), payout.pictures);
    EXPECT_EQ(popup->collectValue->text, "55");
    // Clears the picture before the next payout, which would otherwise add its own to it: hammers
    // after coins would read DH-.
    popup->StopAnim();
  }
}

TEST_F(CollectScreenTest, APayoutOfSeveralKindsKeepsEveryPictureUntilStopAnimHidesThemAll) {
  popup->ShowCoins(300);
  popup->ShowSwaps(2);
  popup->ShowHammers(1);
  EXPECT_EQ(Pictures(), "DHS");
  // The amount is not summed: the last payout, 1, replaces 300 and 2.
  EXPECT_EQ(popup->collectValue->text, "1");

  popup->StopAnim();
  EXPECT_EQ(Pictures(), "---");
  EXPECT_FALSE(Popup().ActiveSelf());
  popup->ShowHammers(1);
  EXPECT_EQ(Pictures(), "-H-");
}

TEST_F(CollectScreenTest, ItsAnimationEndsThePopupEveryTimeItIsShown) {
  // The second round shows that the animation starts afresh after it has run out once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    popup->ShowCoins(55);
    game.Frames(30);
    EXPECT_TRUE(Popup().ActiveSelf()) << "the player must get to see the payout";
    EXPECT_TRUE(WaitHidden(3));
    EXPECT_EQ(Pictures(), "---");
  }
}

TEST_F(CollectScreenTest, ASecondPopupDoesNotTakeOverTheLiveOne) {
  auto& other = game.ctx->CreateObject("otherCollect", &game.ctx->SceneRoot());
  other.AddComponent<CollectScreen>();
  EXPECT_EQ(CollectScreen::Instance(), popup);
  EXPECT_FALSE(other.ActiveSelf());  // it still hides itself when made

  // Once the registered pop-up is destroyed, the next one made takes its place, without a frame in
  // between.
  game.ctx->Destroy(&Popup());
  auto& replacement = game.ctx->CreateObject("newCollect", &game.ctx->SceneRoot()).AddComponent<CollectScreen>();
  EXPECT_EQ(CollectScreen::Instance(), &replacement);
}

TEST(CollectScreen, RegistersInTheRunItWasMadeIn) {
  platform::Context run;
  CollectScreen* made = nullptr;
  {
    platform::Context later;  // the run in progress while the pop-up wakes below
    made = &run.CreateObject("collectScreen", &run.SceneRoot()).AddComponent<CollectScreen>();
  }
  // The later run has ended here, so the lookup must find the pop-up under the run whose tree
  // holds it.
  EXPECT_EQ(CollectScreen::Instance(), made);
}
