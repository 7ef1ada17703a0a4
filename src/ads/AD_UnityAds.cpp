#include "ads/AD_UnityAds.h"

#include "platform/Context.h"

namespace ads {

AD_UnityAds::ClassState& AD_UnityAds::Class() { return platform::Context::Current().Global<ClassState>(); }

}  // namespace ads
