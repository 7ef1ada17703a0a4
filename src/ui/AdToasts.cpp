/*
 * Turns the ad manager's word of an unavailable rewarded video into a toast.
 */
#include "ui/AdToasts.h"

#include "ads/AdsManager.h"
#include "ui/ShowToast.h"

namespace tumblor {

void AdToasts::Awake() {
  ads::AdsManager::Class().RewardedUnavailable.Add(*this, [] { ShowToast::Toast().Invoke(kNoVideo); });
}

}  // namespace tumblor
