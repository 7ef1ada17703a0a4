#pragma once
// Google rewarded-video adapter: keeps one video loaded and is the only source of the
// reward-earned result that the game's rewarded flows wait for.
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/GoogleMobileAds.h"
#include "platform/Context.h"

namespace ads {

class AD_GoogleRewardedAds : public AdsManager {
 public:
  struct ClassState {
    // Filled by the adapter: shows a rewarded video.
    platform::CallbackList<> ShowRewardAds;
    // The one pending caller callback; the adapter raises it with the outcome and clears it.
    platform::CallbackList<bool> CompleteRewardAds;
    // A video is loaded and not yet shown (AdsManager::RewardedReady_Google).
    bool videoReady = false;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  explicit AD_GoogleRewardedAds(GoogleMobileAds& sdk);

  void RequestRewardVideoAds();
  void ShowRewardVideoAds();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  std::unique_ptr<NetworkAd> rewardBasedVideo;

 private:
  // Tells the game's video buttons when a video becomes ready or stops being ready.
  static void SetVideoReady(bool ready);
};

}  // namespace ads
