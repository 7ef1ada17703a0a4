#include "ads/AD_FacebookAds.h"

#include "platform/Context.h"

namespace ads {

AD_FacebookAds::ClassState& AD_FacebookAds::Class() { return platform::Context::Current().Global<ClassState>(); }

}  // namespace ads
