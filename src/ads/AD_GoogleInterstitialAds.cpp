#include "ads/AD_GoogleInterstitialAds.h"

#include "platform/Context.h"

namespace ads {

AD_GoogleInterstitialAds::ClassState& AD_GoogleInterstitialAds::Class() { return platform::Context::Current().Global<ClassState>(); }

}  // namespace ads
