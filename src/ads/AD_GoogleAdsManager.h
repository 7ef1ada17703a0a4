#pragma once
// The Google Mobile Ads start-up. The SDK side (initialising the SDK and making the banner,
// interstitial and rewarded adapters) is plugged into `StartNetwork` by the Google adapters'
// code before the ad manager starts; with nothing plugged in the game runs without Google ads.
#include <string>

#include "ads/AdsManager.h"

namespace ads {

class AD_GoogleAdsManager : public AdsManager {
 public:
  struct ClassState {
    // Raised once with the app id, which is never empty.
    platform::CallbackList<const std::string&> StartNetwork;
  };
  static ClassState& Class();

  // Stops without starting anything when the app id is empty or not configured (the latter
  // logs one error line).
  static void GoogleAdsInit();
};

}  // namespace ads
