#include "ads/AD_GoogleAdsManager.h"

#include "ads/AdsID.h"
#include "platform/Context.h"

namespace ads {

AD_GoogleAdsManager::ClassState& AD_GoogleAdsManager::Class() {
  return platform::Context::Current().Global<ClassState>();
}

void AD_GoogleAdsManager::GoogleAdsInit() {
  auto appId = AdsID::Read(&AdsID::Google_AppIds, "GoogleAdsInit");
  if (!appId || appId->empty()) return;
  Class().StartNetwork.Invoke(*appId);
}

}  // namespace ads
