/*
 * Holds the run's ad network pointers and fills the gaps with one shared simulator, made on first
 * need.
 */
#include "ads/AdNetworks.h"

#include "platform/Context.h"

namespace ads {

AdNetworks& AdNetworks::Of(platform::Context& run) { return run.Global<AdNetworks>(); }
AdNetworks& AdNetworks::Current() { return Of(platform::Context::Current()); }

AdSimulator& AdNetworks::Simulator(platform::Context& run) {
  if (!simulator_) {
    platform::Time& time = run.GetTime();
    // Shared ownership is required, because the simulator's ad handles keep weak pointers to it.
    // The clock is read through the reference at each call.
    simulator_ = std::make_shared<AdSimulator>([&time] { return time.unscaledTime; });
  }
  return *simulator_;
}

void AdNetworks::CompleteWithSimulator(platform::Context& run) {
  if (google && facebook && unity) return;
  AdSimulator& simulated = Simulator(run);
  if (!google) google = &simulated;
  if (!facebook) facebook = &simulated;
  if (!unity) unity = &simulated;
}

}  // namespace ads
