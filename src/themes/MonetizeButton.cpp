#include "themes/MonetizeButton.h"

#include "platform/Context.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->Owner().SetActive(shown);
}
}  // namespace

MonetizeButton::MonetizeButton() { PurchaseComplete.Add([] {}); }

void MonetizeButton::Awake() {
  if (buy) buy->onClick.Add(*this, [this] { OnBuyClick(); });
}

void MonetizeButton::OnEnable() { UpdateButtons(); }

void MonetizeButton::SetPrice(const std::string& item, tumblor::Price price) {
  item_ = item;
  price_ = price;
  UpdateButtons();
  if (PurchaseProgress() >= price_.value) PurchaseComplete.Invoke();
}

void MonetizeButton::UpdateButtons() {
  SetShown(buy, false);
  SetShown(getCoins, false);
  SetShown(watchAds, false);
  if (loading) loading->SetActive(false);
  bool affordable = price_.type == PriceType::Coins && UserProgress::Current().Coins() >= price_.value;
  if (affordable)
    SetShown(buy, true);
  else if (loading)
    loading->SetActive(true);
}

void MonetizeButton::OnBuyClick() {
  auto& progress = UserProgress::Current();
  progress.SetCoins(progress.Coins() - price_.value);
  PurchaseComplete.Invoke();
}

std::int32_t MonetizeButton::PurchaseProgress() const { return UserProgress::Current().GetItemPurchaseProgress(item_); }

void MonetizeButton::PurchaseProgress(std::int32_t value) { UserProgress::Current().SetItemPurchaseProgress(item_, value); }

void MonetizeButton::OnUnityAdsReady(const std::string& placementId) {
  if (placementId == "rewardedVideo") UpdateButtons();
}

void MonetizeButton::OnUnityAdsDidError(const std::string& message) { Ctx().GetLog().Error(message); }

void MonetizeButton::OnUnityAdsDidStart(const std::string&) {}

}  // namespace tumblor
