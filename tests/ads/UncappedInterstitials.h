#pragma once
// The adapter and facade tests show interstitials back to back, before any drop: their
// configuration lets every one through, so that they test the flow and not the cap.
#include <memory>

#include "ads/AdsID.h"
#include "platform/Context.h"

namespace tumblor::testing {

inline void UncapInterstitials(platform::Context& ctx) {
  auto& state = ctx.Global<ads::AdsID::ClassState>();
  if (!state._THIS) state.asset = std::make_unique<ads::AdsID>(ctx);
  state._THIS.Get()->interstitialCap = {.seconds = 0, .afterFirstDrop = false};
}

}  // namespace tumblor::testing
