#pragma once
// The Google Mobile Ads start-up: initialises the network and makes the banner, interstitial
// and rewarded adapters, once per run. The adapters live as long as the run; a scene reload
// (the restart button) makes a new ad manager, which reuses them.
#include <memory>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Context.h"

namespace ads {

class AD_GoogleBannerAds;

class AD_GoogleAdsManager : public AdsManager {
 public:
  struct ClassState {
    bool started = false;
    std::vector<std::unique_ptr<AdsManager>> adapters;
    AD_GoogleBannerAds* banner = nullptr;  // one of `adapters`
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  // Stops without starting anything when the app id is empty or not configured (the latter
  // logs one error line). Once started, a later call only reports the banner height again.
  static void GoogleAdsInit();
};

}  // namespace ads
