#pragma once
// The Google Mobile Ads operations that the Google adapters use. A phone build implements it
// over the SDK; desktop and headless runs use the simulated networks (AdSimulator).
#include <memory>
#include <string>

#include "ads/AdEvents.h"
#include "ads/NetworkAd.h"

namespace ads {

class GoogleMobileAds {
 public:
  virtual ~GoogleMobileAds() = default;
  virtual void Initialize(const std::string& appId) = 0;
  // A standard banner (320 x 50) docked at the bottom of the screen.
  virtual std::unique_ptr<NetworkAd> CreateBanner(AdEvents events) = 0;
  virtual std::unique_ptr<NetworkAd> CreateInterstitial(AdEvents events) = 0;
  // The SDK's one rewarded-video object; every load names its ad unit.
  virtual std::unique_ptr<NetworkAd> RewardBasedVideo(AdEvents events) = 0;
  // A loader restricted to unified native ads; reports through `nativeLoaded`.
  virtual std::unique_ptr<NetworkAd> CreateNativeLoader(AdEvents events) = 0;
};

}  // namespace ads
