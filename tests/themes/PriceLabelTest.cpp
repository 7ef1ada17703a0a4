/*
 * Checks a label that shows the unpaid rest of a price beside a coin or ad icon. SetPrice picks
 * the item and the icon, and each later progress change makes the label read the paid part again.
 * It must drop that subscription when destroyed, since UserProgress outlives it.
 */
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "progress/UserProgress.h"
#include "themes/PriceLabel.h"

using tumblor::PriceLabel;
using tumblor::PriceType;
using tumblor::UserProgress;

namespace {

class PriceLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& object = ctx.CreateObject("Price", nullptr);
    label = &object.AddComponent<PriceLabel>();
    label->priceText = &ctx.CreateObject("Text", &object).AddComponent<platform::Text>();
    label->coinIcon = &ctx.CreateObject("Coin", &object);
    label->adsIcon = &ctx.CreateObject("Ads", &object);
    // Enters the scene only after text and icons are wired, so that the label never wakes without
    // them.
    object.SetParent(&ctx.SceneRoot());
  }

  std::string Shown() const { return label->priceText->text; }
  bool CoinIcon() const { return label->coinIcon->ActiveSelf(); }
  bool AdsIcon() const { return label->adsIcon->ActiveSelf(); }

  platform::Context ctx;
  PriceLabel* label = nullptr;
};

}  // namespace

TEST_F(PriceLabelTest, ShowsWhatIsLeftToPayWithTheIconOfItsType) {
  UserProgress::Current().SetItemPurchaseProgress("Ocean", 20);
  label->SetPrice("Ocean", {PriceType::Coins, 120});
  // 120 minus the 20 already paid.
  EXPECT_EQ(Shown(), "100");
  EXPECT_TRUE(CoinIcon());
  EXPECT_FALSE(AdsIcon());

  label->SetPrice("Night", {PriceType::Ads, 3});
  EXPECT_EQ(Shown(), "3");
  EXPECT_FALSE(CoinIcon());
  EXPECT_TRUE(AdsIcon());
}

TEST_F(PriceLabelTest, RedrawsOnEveryProgressChangeUntilDestroyed) {
  label->SetPrice("Night", {PriceType::Ads, 3});
  UserProgress::Current().SetItemPurchaseProgress("Night", 1);
  EXPECT_EQ(Shown(), "2");

  ctx.Destroy(&label->Owner());
  // Raises the event with the label gone; a subscription left behind would call into a destroyed
  // object.
  UserProgress::Current().SetItemPurchaseProgress("Night", 2);
  EXPECT_EQ(UserProgress::Current().ProgressUpdate.Count(), 1);  // only the do-nothing subscriber is left
}
