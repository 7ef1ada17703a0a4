#pragma once
// Stands in for the Google adapters in tests: plugs into the Google start-up of the current run,
// fills the show hooks the way the adapters do, and raises SDK events on demand. Event methods
// may be called from any thread; like a real adapter, the fake hands each one to the main thread
// and only there touches the hooks.
#include <memory>
#include <string>

#include "ads/AD_GoogleBannerAds.h"
#include "ads/AD_GoogleInterstitialAds.h"
#include "ads/AD_GoogleRewardedAds.h"

class FakeGoogleNetwork {
 public:
  FakeGoogleNetwork();

  // Main-thread state, read by the tests between frames.
  std::string startedWith;  // the app id the start-up passed, empty until started
  int rewardedLoads = 0;
  int rewardedShows = 0;
  int interstitialLoads = 0;
  int interstitialShows = 0;

  // SDK events.
  void RewardedLoaded();
  void RewardEarned();
  void RewardedClosed();
  void RewardedLoadFailed();
  void InterstitialLoaded();
  void InterstitialClosed();
  void BannerShown(float height);

 private:
  void Start(const std::string& appId);
  void ShowRewarded();
  void ShowInterstitial();
  static void Complete(bool earned);
  static void RaiseClose();

  std::unique_ptr<ads::AD_GoogleBannerAds> banner_;
  std::unique_ptr<ads::AD_GoogleRewardedAds> rewarded_;
  std::unique_ptr<ads::AD_GoogleInterstitialAds> interstitial_;
  bool rewardedReady_ = false;
  bool interstitialReady_ = false;
};
