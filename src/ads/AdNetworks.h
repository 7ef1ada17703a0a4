#pragma once
// The ad networks of a run. A phone build installs the real networks before the scene loads;
// whatever is not installed when the ad manager starts is served by the simulated networks.
#include <memory>

#include "ads/AdSimulator.h"
#include "ads/AudienceNetwork.h"
#include "ads/GoogleMobileAds.h"
#include "ads/UnityAds.h"

namespace platform {
class Context;
}

namespace ads {

class AdNetworks {
 public:
  static AdNetworks& Of(platform::Context& run);
  static AdNetworks& Current();

  GoogleMobileAds* google = nullptr;
  AudienceNetwork* facebook = nullptr;
  UnityAds* unity = nullptr;

  // The simulated networks of the run, made with their default settings on first use.
  AdSimulator& Simulator(platform::Context& run);
  // Only if they have been made.
  AdSimulator* SimulatorIfAny() const { return simulator_.get(); }
  // Fills every network not installed with the simulated one.
  void CompleteWithSimulator(platform::Context& run);

 private:
  std::shared_ptr<AdSimulator> simulator_;
};

}  // namespace ads
