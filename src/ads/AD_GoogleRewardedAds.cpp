#include "ads/AD_GoogleRewardedAds.h"

#include "platform/Context.h"

namespace ads {

AD_GoogleRewardedAds::ClassState& AD_GoogleRewardedAds::Class() { return platform::Context::Current().Global<ClassState>(); }

}  // namespace ads
