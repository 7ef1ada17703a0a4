#pragma once
// Stands in for Google Mobile Ads in tests: installed as the current run's Google network, it
// hands the real Google adapters ad objects whose events the test raises on demand. Event
// methods may be called from any thread, as a real network calls them from its own.
#include <memory>
#include <string>
#include <vector>

#include "ads/GoogleMobileAds.h"

class FakeGoogleNetwork final : public ads::GoogleMobileAds {
 public:
  // Installs itself into the current run; make it after the run's context.
  FakeGoogleNetwork();

  // Read by the tests between frames.
  std::string startedWith;  // the app id the start-up passed, empty until started
  int rewardedLoads = 0;
  int rewardedShows = 0;
  int interstitialLoads = 0;
  int interstitialShows = 0;

  // Network events; the interstitial ones reach the newest interstitial object.
  void RewardedLoaded();
  void RewardEarned();
  void RewardedClosed();
  void RewardedLoadFailed();
  void InterstitialLoaded();
  void InterstitialLoadFailed();
  void InterstitialClosed();
  void BannerShown(float height);

  void Initialize(const std::string& appId) override { startedWith = appId; }
  std::unique_ptr<ads::NetworkAd> CreateBanner(ads::AdEvents events) override;
  std::unique_ptr<ads::NetworkAd> CreateInterstitial(ads::AdEvents events) override;
  std::unique_ptr<ads::NetworkAd> RewardBasedVideo(ads::AdEvents events) override;
  std::unique_ptr<ads::NetworkAd> CreateNativeLoader(ads::AdEvents events) override;

  class Ad;

 private:
  std::unique_ptr<ads::NetworkAd> Make(ads::AdEvents events, int* loads, int* shows, Ad** newest);

  Ad* banner_ = nullptr;
  Ad* interstitial_ = nullptr;
  Ad* rewarded_ = nullptr;
};
