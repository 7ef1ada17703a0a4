#include "ads/AdRequestCounts.h"

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace ads {

namespace {
nlohmann::json KindsJson(const AdRequestCounts::Kinds& kinds) {
  return {{"interstitial", kinds.interstitial}, {"rewarded", kinds.rewarded}};
}
}  // namespace

AdRequestCounts& AdRequestCounts::Current() { return platform::Context::Current().Global<AdRequestCounts>(); }

nlohmann::json AdRequestCounts::ToJson() const {
  return {{"google", KindsJson(google)}, {"facebook", KindsJson(facebook)}, {"unity", KindsJson(unity)}};
}

}  // namespace ads
