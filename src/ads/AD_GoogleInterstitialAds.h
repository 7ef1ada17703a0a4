#pragma once
// Google interstitial adapter; for now the holder of its class-wide hooks.
#include "ads/AdsManager.h"

namespace ads {

class AD_GoogleInterstitialAds : public AdsManager {
 public:
  struct ClassState {
    // Filled by the adapter: shows an interstitial.
    platform::CallbackList<> ShowInterstitialAds;
    // Callers' close callbacks; the adapter raises and clears them when the ad closes or fails.
    platform::CallbackList<> CloseInterstitialAds;
    // Set when a show found nothing loaded.
    bool isFailed = false;
  };
  static ClassState& Class();
};

}  // namespace ads
