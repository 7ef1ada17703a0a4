#pragma once
// Google rewarded-video adapter; for now the holder of its class-wide hooks.
#include "ads/AdsManager.h"

namespace ads {

class AD_GoogleRewardedAds : public AdsManager {
 public:
  struct ClassState {
    // Filled by the adapter: shows a rewarded video.
    platform::CallbackList<> ShowRewardAds;
    // The one pending caller callback; the adapter raises it with the outcome and clears it.
    platform::CallbackList<bool> CompleteRewardAds;
  };
  static ClassState& Class();
};

}  // namespace ads
