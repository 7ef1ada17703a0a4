#pragma once
// Google interstitial adapter: keeps one interstitial loaded, shows it when asked and reports
// its close (or a failed load) to every close callback the facade parked.
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/GoogleMobileAds.h"
#include "platform/Context.h"

namespace ads {

class AD_GoogleInterstitialAds : public AdsManager {
 public:
  struct ClassState {
    // Filled by the adapter: shows an interstitial.
    platform::CallbackList<> ShowInterstitialAds;
    platform::CallbackList<> HideInterstitialAds;
    // Callers' close callbacks; the adapter raises and clears them when the ad closes or fails.
    platform::CallbackList<> CloseInterstitialAds;
    // Set when a show found nothing loaded.
    bool isFailed = false;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  explicit AD_GoogleInterstitialAds(GoogleMobileAds& sdk);

  void RequestInterstitial();
  void ShowInterstitial();
  void ClearInterstitial();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

  // Absent after a failed load or a clear, which counts as not loaded.
  std::unique_ptr<NetworkAd> interstitial;

 private:
  GoogleMobileAds& sdk_;
  int adNumber_ = 0;  // events of a replaced interstitial are ignored
};

}  // namespace ads
