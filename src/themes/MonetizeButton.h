#pragma once
// The unlock group shown for an item the player does not own: the buy button while the coin
// balance covers a coin price, the loading sign in every other case. Paying raises
// PurchaseComplete; the owner of the group hides it then.
//
// It refreshes on SetPrice, on becoming active and when a rewarded video is ready, not on
// every balance change.
#include <string>

#include "platform/Button.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "themes/Price.h"

namespace tumblor {

class PriceLabel;

class MonetizeButton : public platform::Component {
 public:
  platform::Ref<platform::Button> buy;
  // Kept hidden: paying with ads or buying coins has no flow in this game yet.
  platform::Ref<platform::Button> watchAds;
  platform::Ref<platform::Button> getCoins;
  platform::Ref<platform::GameObject> loading;
  // Part of the group, drawn by its own owner.
  platform::Ref<PriceLabel> priceLabel;
  bool isWatchAdsClicked = false, isGetCoinsClicked = false;

  // Starts with one subscriber that does nothing, so it can be raised without a check.
  platform::CallbackList<> PurchaseComplete;

  MonetizeButton();

  const std::string& Item() const { return item_; }
  tumblor::Price Price() const { return price_; }
  void SetPrice(const std::string& item, tumblor::Price price);
  void UpdateButtons();
  // Reachable only through the buy button, which shows only while the balance covers the price.
  void OnBuyClick();
  std::int32_t PurchaseProgress() const;
  void PurchaseProgress(std::int32_t value);

  void OnUnityAdsReady(const std::string& placementId);
  void OnUnityAdsDidError(const std::string& message);
  void OnUnityAdsDidStart(const std::string& placementId);

  void Awake() override;
  void OnEnable() override;

 private:
  std::string item_;
  tumblor::Price price_;
};

}  // namespace tumblor
