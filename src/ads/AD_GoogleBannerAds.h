#pragma once
// Google banner adapter: requests a banner at once, shows it as soon as it loads and reports
// its height with the request and with every show, so that the layout keeps room for it from
// the start.
#include <memory>
#include <string>

#include "ads/AD_GoogleAdsManager.h"
#include "ads/GoogleMobileAds.h"
#include "platform/Context.h"

namespace ads {

class AD_GoogleBannerAds : public AD_GoogleAdsManager {
 public:
  struct ClassState {
    platform::CallbackList<> RequestBannerAds;
    platform::CallbackList<> ClearBannerAds;
    platform::CallbackList<> ShowBannerAds;
    platform::CallbackList<> HideBannerAds;
    // Raised with the banner height in screen pixels when a banner is requested and each time
    // it is shown.
    platform::CallbackList<float> BannerAdsRunning;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  explicit AD_GoogleBannerAds(GoogleMobileAds& sdk);

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void ClearBanner();
  // Reports the height again if a banner is requested or on screen (for a reloaded scene's
  // layout).
  void ReportHeight();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeavingApplication();

  std::unique_ptr<NetworkAd> bannerView;

 private:
  GoogleMobileAds& sdk_;
  int viewNumber_ = 0;  // events of a replaced banner view are ignored
};

}  // namespace ads
