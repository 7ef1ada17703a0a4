#pragma once
// Audience Network adapter, added by the ad manager to its own object. Loads an interstitial
// at start; loads a rewarded video on the first rewarded show that finds none. Not an
// AdsManager.
#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "ads/AudienceNetwork.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Context.h"

namespace ads {

class AD_FacebookAds : public platform::Component {
 public:
  struct ClassState {
    // Filled by the adapter: the show commands.
    platform::CallbackList<> FacebookInterstitial;
    platform::CallbackList<> FacebookRewarded;
    // Callers' callbacks, raised and cleared by the adapter.
    platform::CallbackList<> CloseInterstitialAds;
    platform::CallbackList<bool> CompleteRewardAds;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  void Awake() override;
  void OnDestroy() override;

  void LoadInterstitial();
  void ShowInterstitial();
  void LoadRewardedVideo();
  void ShowRewardedVideo();
  // No caller in the game.
  void LoadBanner();

  void InterstitialAdDidLoad();
  void InterstitialAdDidFailWithError(const std::string& error);
  void InterstitialAdWillLogImpression();
  void InterstitialAdDidClick();
  void InterstitialAdDidClose();
  void InterstitialAdActivityDestroyed();
  void RewardedVideoAdDidLoad();
  void RewardedVideoAdDidFailWithError(const std::string& error);
  void RewardedVideoAdWillLogImpression();
  void RewardedVideoAdDidClick();
  void RewardedVideoAdDidClose();
  void RewardedVideoAdActivityDestroyed();
  void AdViewDidLoad();

  std::unique_ptr<NetworkAd> adView;
  std::unique_ptr<NetworkAd> interstitialAd;
  std::unique_ptr<NetworkAd> rewardedVideoAd;
  // One loaded flag per format: a loaded interstitial must not let a rewarded show go ahead.
  bool isInterstitialLoaded = false;
  bool isRewardedLoaded = false;
  bool didClose = false;

 private:
  struct FullScreenHandlers {
    void (AD_FacebookAds::*loaded)();
    void (AD_FacebookAds::*failed)(const std::string& error);
    void (AD_FacebookAds::*impression)();
    void (AD_FacebookAds::*clicked)();
    void (AD_FacebookAds::*closed)();
    void (AD_FacebookAds::*activityDestroyed)();
  };
  std::unique_ptr<NetworkAd> LoadFullScreen(AdFormat format, int AD_FacebookAds::*number,
                                            const FullScreenHandlers& handlers, const char* caller);

  AudienceNetwork* network_ = nullptr;
  int interstitialNumber_ = 0;  // events of a disposed ad are ignored
  int rewardedNumber_ = 0;
  int adViewNumber_ = 0;
};

}  // namespace ads
