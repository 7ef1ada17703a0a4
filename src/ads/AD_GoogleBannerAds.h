#pragma once
// Google banner adapter; for now the holder of the hook through which it reports its height.
#include "ads/AD_GoogleAdsManager.h"

namespace ads {

class AD_GoogleBannerAds : public AD_GoogleAdsManager {
 public:
  struct ClassState {
    // Raised with the banner height in screen pixels each time the banner is shown.
    platform::CallbackList<float> BannerAdsRunning;
  };
  static ClassState& Class();
};

}  // namespace ads
