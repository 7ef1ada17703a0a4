/*
 * Drives an unlock group that shows a buy button or a loading sign depending on the price, the
 * coin balance and what has been paid already. SetPrice names the item and its price, then either
 * completes the purchase at once or decides which part is visible. Pressing buy takes the coins
 * and raises PurchaseComplete, which the fixture counts. Balance and paid parts live in the
 * UserProgress of the current context, so tests set them up before the call that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Context.h"
#include "progress/UserProgress.h"
#include "themes/MonetizeButton.h"

using tumblor::MonetizeButton;
using tumblor::Price;
using tumblor::PriceType;
using tumblor::UserProgress;

namespace {

// An unlock group wired as the scene wires it, then put in the scene (which wakes it).
class MonetizeButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& group = ctx.CreateObject("Unlock", nullptr);
    auto button = [&](const char* name) { return &ctx.CreateObject(name, &group).AddComponent<platform::Button>(); };
    monetize = &group.AddComponent<MonetizeButton>();
    monetize->buy = button("Buy");
    monetize->watchAds = button("WatchAds");
    monetize->getCoins = button("GetCoins");
    monetize->loading = &ctx.CreateObject("Loading", &group);
    monetize->PurchaseComplete.Add([this] { ++completed; });
    // Has to come last: waking the group earlier would start the component before its parts and
    // the completion counter are attached.
    group.SetParent(&ctx.SceneRoot());
  }

  // Which of the group's four parts are visible, in declaration order.
  std::vector<std::string> Visible() const {
    std::vector<std::string> shown;
    if (monetize->buy->Owner().ActiveSelf()) shown.push_back("buy");
    if (monetize->watchAds->Owner().ActiveSelf()) shown.push_back("watchAds");
    if (monetize->getCoins->Owner().ActiveSelf()) shown.push_back("getCoins");
    if (monetize->loading->ActiveSelf()) shown.push_back("loading");
    return shown;
  }

  platform::Context ctx;
  MonetizeButton* monetize = nullptr;
  int completed = 0;
};

using Parts = std::vector<std::string>;

}  // namespace

TEST_F(MonetizeButtonTest, OffersTheBuyButtonOnlyForACoinPriceTheBalanceCovers) {
  struct Case {
    const char* name;
    Price price;
    int coins;
    Parts visible;
  };
  // A price of 50 is covered by 50 coins but not by 49. Coins do not count towards an ad price, so
  // even 1000 of them bring up no buy button.
  const std::vector<Case> cases{
      {"coins, exactly enough", {PriceType::Coins, 50}, 50, {"buy"}},
      {"coins, one short", {PriceType::Coins, 50}, 49, {"loading"}},
      {"ads, any balance", {PriceType::Ads, 3}, 1000, {"loading"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the price, because a change of balance alone does not refresh the group.
    UserProgress::Current().SetCoins(c.coins);
    monetize->SetPrice("theme", c.price);
    EXPECT_EQ(Visible(), c.visible);
  }
}

TEST_F(MonetizeButtonTest, BuyPaysThePriceAndCompletesOnce) {
  UserProgress::Current().SetCoins(50);
  monetize->SetPrice("theme", {PriceType::Coins, 50});
  ASSERT_EQ(completed, 0);
  int progressUpdates = 0;
  // Subscribed after the setup calls, so that only notifications caused by the press are counted.
  UserProgress::Current().ProgressUpdate.Add([&] { ++progressUpdates; });

  monetize->buy->Press();
  EXPECT_EQ(UserProgress::Current().Coins(), 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(progressUpdates, 1);
}

TEST_F(MonetizeButtonTest, SetPriceCompletesAtOnceWhenThePaidPartAlreadyCoversIt) {
  struct Case {
    const char* name;
    int paid;
    Price price;
    int completions;
  };
  // Completion needs paid >= price, whatever the type: 5 covers 4, 2 does not cover 3, and 0
  // covers a free item.
  const std::vector<Case> cases{
      {"paid in full", 3, {PriceType::Ads, 3}, 1},
      {"paid more", 5, {PriceType::Coins, 4}, 1},
      {"one short", 2, {PriceType::Ads, 3}, 0},
      {"free", 0, {PriceType::Coins, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completed = 0;
    // The case name serves as item id, which keeps the paid part of one case out of the next.
    UserProgress::Current().SetItemPurchaseProgress(c.name, c.paid);
    monetize->SetPrice(c.name, c.price);
    EXPECT_EQ(completed, c.completions);
    // An overpaid part is reported as stored: 5 stays 5 for a price of 4.
    EXPECT_EQ(monetize->PurchaseProgress(), c.paid);
  }
}

TEST_F(MonetizeButtonTest, RefreshesOnActivationAndReadyVideoButNotOnBalanceChanges) {
  monetize->SetPrice("theme", {PriceType::Coins, 50});
  ASSERT_EQ(Visible(), Parts{"loading"});
  UserProgress::Current().SetCoins(50);
  // The balance now covers the price, yet the old view stays until something triggers a refresh.
  EXPECT_EQ(Visible(), Parts{"loading"});

  // Readiness of another placement is ignored; only the rewarded one refreshes the group.
  monetize->OnUnityAdsReady("interstitial");
  EXPECT_EQ(Visible(), Parts{"loading"});
  monetize->OnUnityAdsReady("rewardedVideo");
  EXPECT_EQ(Visible(), Parts{"buy"});

  UserProgress::Current().SetCoins(10);
  // Switching off and on again is what triggers the refresh here, and the 10 coins left no longer
  // cover 50.
  monetize->Owner().SetActive(false);
  monetize->Owner().SetActive(true);
  EXPECT_EQ(Visible(), Parts{"loading"});
}

TEST_F(MonetizeButtonTest, PurchaseProgressIsTheStoredPartOfTheItem) {
  monetize->SetPrice("theme", {PriceType::Ads, 3});
  // The overload with an argument writes the paid part of the item last given to SetPrice; the one
  // without reads it.
  monetize->PurchaseProgress(2);
  EXPECT_EQ(UserProgress::Current().GetItemPurchaseProgress("theme"), 2);
  EXPECT_EQ(monetize->PurchaseProgress(), 2);
}

TEST_F(MonetizeButtonTest, AdErrorsReachTheLog) {
  monetize->OnUnityAdsDidError("no fill");
  ASSERT_FALSE(ctx.GetLog().Lines().empty());
  EXPECT_EQ(ctx.GetLog().Lines().back().level, platform::Log::Level::Error);
  EXPECT_EQ(ctx.GetLog().Lines().back().text, "no fill");
}
