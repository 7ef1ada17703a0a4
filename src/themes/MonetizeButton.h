#pragma once
// The unlock group shown for an item the player does not own: the buy button while the coin
// balance covers a coin price, the watch button for a price in videos (each paid video is one
// step of the item's stored purchase progress, the last one completes it), the locked sign in
// every other case; a tap on the locked sign of a coin price says the coins are short.
// Paying raises PurchaseComplete; the owner of the group hides it then.
//
// It refreshes on SetPrice, on becoming active, after each paid video and when a rewarded
// video is ready, not on every balance change.
#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "themes/Price.h"

namespace tumblor {

class PriceLabel;

class MonetizeButton : public platform::Component {
 public:
  platform::Ref<platform::Button> buy;
  platform::Ref<platform::Button> watchAds;
  // Kept hidden: buying coins has no flow in this game.
  platform::Ref<platform::Button> getCoins;
  // May carry a button of its own, which then answers a coin price the balance does not cover.
  platform::Ref<platform::GameObject> loading;
  // Shows the videos watched of the price on the watch button ("2/3").
  platform::Ref<platform::Text> watchAdsProgress;
  // Plays one rewarded video and tells whether it paid; the scene plugs in the ad facade.
  // Unset, a price in videos cannot be paid and the locked sign shows.
  std::function<void(std::function<void(bool)>)> playVideo;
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
  // One video towards the price.
  void OnWatchAdsClick();
  std::int32_t PurchaseProgress() const;
  void PurchaseProgress(std::int32_t value);

  void OnUnityAdsReady(const std::string& placementId);
  void OnUnityAdsDidError(const std::string& message);
  void OnUnityAdsDidStart(const std::string& placementId);

  void Awake() override;
  void OnEnable() override;

 private:
  // A paid video counts towards the item it was asked for, even if the group moved on since.
  void OnVideoPaid(const std::string& item, tumblor::Price price);

  std::string item_;
  tumblor::Price price_;
};

}  // namespace tumblor
