/*
 * Decides each interstitial request from the drop flag and the last admitted time; a refusal
 * changes neither.
 */
#include "ads/InterstitialCap.h"

namespace ads {

bool InterstitialCap::Admit(const Rules& rules, double now) {
  if (rules.afterFirstDrop && !dropped_) return false;
  if (lastAdmitted_ && now - *lastAdmitted_ < rules.seconds) return false;
  lastAdmitted_ = now;
  return true;
}

}  // namespace ads
