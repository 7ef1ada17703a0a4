/*
 * Takes the class-wide state from the current context rather than a static variable.
 */
#include "ads/ShowAds.h"

#include "platform/Context.h"

namespace ads {

ShowAds::ClassState& ShowAds::Class() { return platform::Context::Current().Global<ClassState>(); }

}  // namespace ads
