#pragma once
// Audience Network adapter, added by the ad manager to its own object; for now the holder of its
// class-wide hooks. Not an AdsManager.
#include "platform/CallbackList.h"
#include "platform/Component.h"

namespace ads {

class AD_FacebookAds : public platform::Component {
 public:
  struct ClassState {
    // Filled by the adapter: the show commands.
    platform::CallbackList<> FacebookInterstitial;
    platform::CallbackList<> FacebookRewarded;
    // Callers' callbacks, raised and cleared by the adapter.
    platform::CallbackList<> CloseInterstitialAds;
    platform::CallbackList<bool> CompleteRewardAds;
  };
  static ClassState& Class();
};

}  // namespace ads
