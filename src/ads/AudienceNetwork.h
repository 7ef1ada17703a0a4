#pragma once
// The Audience Network operations that its adapter uses (see GoogleMobileAds for who
// implements it).
#include <memory>

#include "ads/AdEvents.h"
#include "ads/NetworkAd.h"

namespace ads {

class AudienceNetwork {
 public:
  virtual ~AudienceNetwork() = default;
  virtual void Initialize() = 0;
  virtual std::unique_ptr<NetworkAd> CreateInterstitialAd(AdEvents events) = 0;
  // A rewarded video with no reward data.
  virtual std::unique_ptr<NetworkAd> CreateRewardedVideoAd(AdEvents events) = 0;
  // A banner view of the network's 50-high size, shown at the bottom of the screen.
  virtual std::unique_ptr<NetworkAd> CreateAdView(AdEvents events) = 0;
};

}  // namespace ads
