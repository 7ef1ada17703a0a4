#include "ads/AD_GoogleBannerAds.h"

#include "platform/Context.h"

namespace ads {

AD_GoogleBannerAds::ClassState& AD_GoogleBannerAds::Class() { return platform::Context::Current().Global<ClassState>(); }

}  // namespace ads
