#pragma once
// How many show requests the facade received this run, per network and kind, for the
// automation driver's state dump.
#include <nlohmann/json_fwd.hpp>

#include "ads/AdNetwork.h"

namespace ads {

struct AdRequestCounts {
  struct Kinds {
    int interstitial = 0;
    int rewarded = 0;
    // Interstitial requests the cap answered as not shown: at no break, past its game's one, or
    // too soon.
    int capped = 0;
  };
  Kinds google;
  Kinds facebook;
  Kinds unity;

  // The counts of the current run.
  static AdRequestCounts& Current();
  Kinds& Of(AdNetwork network);
  const Kinds& Of(AdNetwork network) const { return const_cast<AdRequestCounts*>(this)->Of(network); }
  // {"google": {"interstitial": n, "rewarded": n, "capped": n}, "facebook": {...}, "unity": {...}}
  nlohmann::json ToJson() const;
};

}  // namespace ads
