/*
 * Tests the pop-up that pays out coins, hammers and swaps, inside a running game. A collect call
 * credits the balance at once, turns on the picture of its kind, writes the amount and shows the
 * pop-up; StopAnim or the end of the animation hides the pop-up and its pictures again. Pictures
 * add up until then, so the table-driven tests call StopAnim after a payout to start the next from
 * none. Instance gives the registered pop-up, which belongs to the context it was made in.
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
    ASSERT_NE(popup, nullptr);
  }
  platform::GameObject& Popup() { return popup->Owner(); }
  // Which of the diamond, hammer and spanner pictures are shown, as "DHS" with '-' for hidden.
  std::string Pictures() {
    std::string shown;
    // The letter is picked by how many characters are already written, so this list has to keep
    // the order diamond, hammer, spanner. With just the hammer shown the string grows as "-",
    // "-H", "-H-".
    for (auto* picture : {&popup->diamondCollect, &popup->hammerCollect, &popup->settingCollect})
      shown += (*picture)->ActiveSelf() ? "DHS"[shown.size()] : '-';
    return shown;
  }
  // Frames until the pop-up has hidden itself, at most `seconds` of game time.
  bool WaitHidden(float seconds) {
    // At 60 frames a second, 3 seconds allow 180 frames. The loop leaves early once the pop-up is
    // hidden, and running out of frames comes back as false.
    for (int i = 0; i < seconds * 60 && Popup().ActiveSelf(); ++i) game.Frames(1);
    return !Popup().ActiveSelf();
  }

  GameHarness game;
  CollectScreen* popup = nullptr;
};

}  // namespace

TEST_F(CollectScreenTest, EachPayoutShowsItsPictureAndAmountAndCreditsAtOnce) {
  struct Payout {
    const char* name;
    std::function<void(CollectScreen&, std::int32_t)> collect;
    std::function<int()> balance;
    const char* pictures;
  };
  Director& director = *Director::Instance();
  // No payout here can lead to -1, so a channel that stays silent fails the checks at the end.
  int hammerSeen = -1, settingSeen = -1;
  // The listener reads the stock during the event, so the value it keeps also shows that the stock
  // was stored before the channel was raised.
  EventManager::AddListener_Hammer(director, [&] { hammerSeen = director.gs_HammerPower(); });
  EventManager::AddListener_Setting(director, [&] { settingSeen = director.gs_SettingPower(); });
  UserProgress::Current().SetCoins(10);

  const Payout payouts[] = {
      {"coins", [](CollectScreen& c, std::int32_t n) { c.DiamondCollect(n); }, [] { return UserProgress::Current().Coins(); }, "D--"},
      {"hammers", [](CollectScreen& c, std::int32_t n) { c.HammerCollect(n); }, [&] { return director.gs_HammerPower(); }, "-H-"},
      {"swaps", [](CollectScreen& c, std::int32_t n) { c.SettingCollect(n); }, [&] { return director.gs_SettingPower(); }, "--S"},
  };
  for (const Payout& payout : payouts) {
    SCOPED_TRACE(payout.name);
    const int before = payout.balance();
    payout.collect(*popup, 55);
    EXPECT_EQ(payout.balance(), before + 55);
    EXPECT_TRUE(Popup().ActiveSelf());
    EXPECT_EQ(Pictures(), payout.pictures);
    EXPECT_EQ(popup->collectValue->text, "55");
    // Without this the hammer payout would still show the diamond and read "DH-" instead of "-H-".
    popup->StopAnim();
  }
  EXPECT_EQ(UserProgress::Current().Coins(), 65);
  EXPECT_EQ(hammerSeen, 57);  // the stock of 2 plus the payout, seen by the hammer button's channel
  EXPECT_EQ(settingSeen, 57);
}

TEST_F(CollectScreenTest, APayoutOfSeveralKindsKeepsEveryPictureUntilStopAnimHidesThemAll) {
  popup->DiamondCollect(300);
  popup->SettingCollect(2);
  popup->HammerCollect(1);
  EXPECT_EQ(Pictures(), "DHS");
  // The text holds the amount of the last call, not the sum of 303.
  EXPECT_EQ(popup->collectValue->text, "1");

  popup->StopAnim();
  EXPECT_EQ(Pictures(), "---");
  EXPECT_FALSE(Popup().ActiveSelf());
  popup->HammerCollect(1);
  EXPECT_EQ(Pictures(), "-H-");
}

TEST_F(CollectScreenTest, ItsAnimationEndsThePopupEveryTimeItIsShown) {
  // The second round catches an animation that ends the pop-up just the first time it is shown.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    popup->DiamondCollect(55);
    // Half a second of game time, well inside the animation.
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

  // Destroying the registered pop-up frees its place for the next one made. The other pop-up,
  // alive all along, is not moved up into it.
  game.ctx->Destroy(&Popup());
  auto& replacement = game.ctx->CreateObject("newCollect", &game.ctx->SceneRoot()).AddComponent<CollectScreen>();
  EXPECT_EQ(CollectScreen::Instance(), &replacement);
}

TEST(CollectScreen, RegistersInTheRunItWasMadeIn) {
  platform::Context run;
  CollectScreen* made = nullptr;
  {
    platform::Context later;  // the run in progress while the pop-up wakes below
    // The object is created through run while later is the newest context. A pop-up registered
    // with the context in progress would be lost when later ends.
    made = &run.CreateObject("collectScreen", &run.SceneRoot()).AddComponent<CollectScreen>();
  }
  EXPECT_EQ(CollectScreen::Instance(), made);
}

TEST_F(CollectScreenTest, BalancesAndStocksStopAtThe32BitLimitsInsteadOfWrappingRound) {
  using Limits = std::numeric_limits<std::int32_t>;
  Director& director = *Director::Instance();
  struct Case {
    const char* name;
    std::function<void(std::int32_t)> setBalance;
    std::function<void(std::int32_t)> collect;
    std::function<std::int32_t()> balance;
    bool stock;  // a stock below zero reads as none
  };
  const Case kinds[] = {
      {"coins", [](std::int32_t v) { UserProgress::Current().SetCoins(v); },
       [this](std::int32_t n) { popup->DiamondCollect(n); }, [] { return UserProgress::Current().Coins(); }, false},
      {"hammers", [&](std::int32_t v) { director.gs_HammerPower(v); }, [this](std::int32_t n) { popup->HammerCollect(n); },
       [&] { return director.gs_HammerPower(); }, true},
      {"swaps", [&](std::int32_t v) { director.gs_SettingPower(v); }, [this](std::int32_t n) { popup->SettingCollect(n); },
       [&] { return director.gs_SettingPower(); }, true},
  };
  struct Amount {
    std::int32_t balance, num, after;
  };
  // The first row has room for 10 of the 55 and stops at the maximum; the third has room for 5
  // downwards and stops at the minimum. The fourth lands exactly on the maximum and the last is an
  // ordinary sum, which catches a limit applied too early.
  const Amount amounts[] = {{Limits::max() - 10, 55, Limits::max()},
                            {Limits::max(), Limits::max(), Limits::max()},
                            {Limits::min() + 5, -55, Limits::min()},
                            {Limits::max() - 55, 55, Limits::max()},
                            {10, 55, 65}};
  for (const Case& kind : kinds)
    for (const Amount& amount : amounts) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(amount.balance) + " + " + std::to_string(amount.num));
      kind.setBalance(amount.balance);
      kind.collect(amount.num);
      // A stock driven down to the minimum reads as 0, while coins keep the negative number.
      EXPECT_EQ(kind.balance(), kind.stock ? std::max(amount.after, 0) : amount.after);
      // The text shows the amount asked for, 55, even where just 10 of it fitted.
      EXPECT_EQ(popup->collectValue->text, std::to_string(amount.num));
      popup->StopAnim();
    }
}
