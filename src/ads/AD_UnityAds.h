#pragma once
// Unity Ads adapter, present only where a scene places it; for now the holder of its class-wide
// hooks.
#include "ads/AdsManager.h"

namespace ads {

class AD_UnityAds : public AdsManager {
 public:
  struct ClassState {
    // Filled by the adapter: the show commands.
    platform::CallbackList<> ShowBanner;
    platform::CallbackList<> ShowInterstitial;
    platform::CallbackList<> ShowRewarded;
    // Close callbacks of interstitial and rewarded shows alike, raised when a Unity ad finishes.
    platform::CallbackList<> CloseInterstitialAds;
  };
  static ClassState& Class();

  // An adapter placed in a scene is not the facade: it never becomes `_THIS` and does not run
  // the facade's start-up.
  void Awake() override {}
  void Start() override {}
};

}  // namespace ads
