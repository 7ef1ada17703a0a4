/*
 * Offers one item for coins or for watched videos, and raises PurchaseComplete when it is paid
 * for. SetPrice sets the item and price, and UpdateButtons picks the control to show from them and
 * the player's progress. Coins are taken at once on a press, while videos add up in the progress
 * record until they reach the price.
 */
#include "themes/MonetizeButton.h"

#include "platform/Context.h"
#include "progress/EventManager.h"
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
  if (watchAds) watchAds->onClick.Add(*this, [this] { OnWatchAdsClick(); });
  // The loading object is also what shows when coins fall short, so a press on it then reports
  // that.
  if (auto* locked = loading ? loading->GetComponent<platform::Button>() : nullptr)
    locked->onClick.Add(*this, [this] {
      if (price_.type == PriceType::Coins) EventManager::Invoke_NotEnoughCoins();
    });
}

void MonetizeButton::OnEnable() { UpdateButtons(); }

void MonetizeButton::SetPrice(const std::string& item, tumblor::Price price) {
  item_ = item;
  price_ = price;
  UpdateButtons();
  // An item whose videos were all watched earlier completes at once, as does a price of 0.
  if (PurchaseProgress() >= price_.value) PurchaseComplete.Invoke();
}

// Hides everything first, then shows at most one of buy, watchAds and loading.
void MonetizeButton::UpdateButtons() {
  SetShown(buy, false);
  SetShown(getCoins, false);
  SetShown(watchAds, false);
  if (loading) loading->SetActive(false);
  bool affordable = price_.type == PriceType::Coins && UserProgress::Of(Ctx()).Coins() >= price_.value;
  bool watchable = price_.type == PriceType::Ads && playVideo && watchAds;
  if (watchAdsProgress)
    watchAdsProgress->text = std::to_string(PurchaseProgress()) + "/" + std::to_string(price_.value);
  if (affordable)
    SetShown(buy, true);
  else if (watchable)
    SetShown(watchAds, true);
  else if (loading)
    loading->SetActive(true);
}

void MonetizeButton::OnBuyClick() {
  auto& progress = UserProgress::Of(Ctx());
  progress.SetCoins(progress.Coins() - price_.value);
  PurchaseComplete.Invoke();
}

// Every press asks again: a video that was not ready may be by the next press, and the ad
// facade answers only the latest request, so one video never counts twice.
void MonetizeButton::OnWatchAdsClick() {
  if (!playVideo || price_.type != PriceType::Ads) return;
  // The answer may come after this button is gone or has moved to another item, hence the checked
  // reference and the copies of item and price.
  platform::Ref<MonetizeButton> self(*this);
  playVideo([self, item = item_, price = price_](bool paid) {
    if (self && paid) self->OnVideoPaid(item, price);
  });
}

void MonetizeButton::OnVideoPaid(const std::string& item, tumblor::Price price) {
  auto& progress = UserProgress::Of(Ctx());
  std::int32_t watched = progress.GetItemPurchaseProgress(item) + 1;
  progress.SetItemPurchaseProgress(item, watched);
  // The video still counts for the item it was watched for, but the display and completion belong
  // to the current one. With a price of 3 and 2 watched, this one makes 3 and completes.
  if (item != item_) return;
  UpdateButtons();
  if (watched >= price.value) PurchaseComplete.Invoke();
}

std::int32_t MonetizeButton::PurchaseProgress() const { return UserProgress::Of(Ctx()).GetItemPurchaseProgress(item_); }

void MonetizeButton::PurchaseProgress(std::int32_t value) { UserProgress::Of(Ctx()).SetItemPurchaseProgress(item_, value); }

void MonetizeButton::OnUnityAdsReady(const std::string& placementId) {
  if (placementId == "rewardedVideo") UpdateButtons();
}

void MonetizeButton::OnUnityAdsDidError(const std::string& message) { Ctx().GetLog().Error(message); }

void MonetizeButton::OnUnityAdsDidStart(const std::string&) {}

}  // namespace tumblor
