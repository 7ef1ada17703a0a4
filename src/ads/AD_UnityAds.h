#pragma once
// Unity Ads adapter, present only where a scene places it. It listens to Unity Ads, whose
// events arrive on the network's thread and are handled on the main thread.
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/MainThreadHandOff.h"
#include "ads/UnityAds.h"
#include "ads/UnityAdsListener.h"
#include "platform/Context.h"

namespace ads {

class AD_UnityAds : public AdsManager, public UnityAdsListener {
 public:
  struct ClassState {
    // Filled by the adapter: the show commands.
    platform::CallbackList<> ShowBanner;
    platform::CallbackList<> ShowInterstitial;
    platform::CallbackList<> ShowRewarded;
    // Close callbacks of interstitial shows, raised when an interstitial placement ends.
    platform::CallbackList<> CloseInterstitialAds;
    // Callbacks of rewarded shows, raised only when the rewarded placement ends.
    platform::CallbackList<> CloseRewardedAds;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  // An adapter placed in a scene is not the facade: it never becomes `_THIS` and does not run
  // the facade's start-up; it registers with Unity Ads and initialises it instead.
  void Awake() override;
  void Start() override {}
  void OnDestroy() override;

  void ShowBannerAds();
  void ShowInterstitialAds();
  void ShowRewardedAds();

  // Unity Ads listener, on the network's thread.
  void OnUnityAdsReady(const std::string& placementId) override;
  void OnUnityAdsDidStart(const std::string& placementId) override;
  void OnUnityAdsDidError(const std::string& message) override;
  void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) override;

  // The same events, on the main thread.
  void HandleDidStart();
  void HandleDidError(const std::string& message);
  void HandleDidFinish(const std::string& placementId, ShowResult result);

 private:
  UnityAds* network_ = nullptr;
  std::optional<MainThreadHandOff<AD_UnityAds>> onMain_;
};

}  // namespace ads
