/*
 * Starts the Google network and builds its three adapters, keeping them in state shared by all
 * managers of the run.
 */
#include "ads/AD_GoogleAdsManager.h"

#include "ads/AD_GoogleBannerAds.h"
#include "ads/AD_GoogleInterstitialAds.h"
#include "ads/AD_GoogleRewardedAds.h"
#include "ads/AdNetworks.h"
#include "ads/AdsID.h"
#include "platform/Context.h"

namespace ads {

void AD_GoogleAdsManager::GoogleAdsInit() {
  auto& state = Class();
  if (state.started) {
    if (state.banner) state.banner->ReportHeight();
    return;
  }
  GoogleMobileAds* sdk = AdNetworks::Current().google;
  auto appId = AdsID::Read(&AdsID::Google_AppIds, "GoogleAdsInit");
  if (!sdk || !appId || appId->empty()) return;
  // Set only after the checks, so a call that stopped for want of an id can be repeated.
  state.started = true;
  sdk->Initialize(*appId);
  auto banner = std::make_unique<AD_GoogleBannerAds>(*sdk);
  // Taken before the move; the banner's address stays the same inside `adapters`.
  state.banner = banner.get();
  state.adapters.push_back(std::move(banner));
  state.adapters.push_back(std::make_unique<AD_GoogleInterstitialAds>(*sdk));
  state.adapters.push_back(std::make_unique<AD_GoogleRewardedAds>(*sdk));
}

}  // namespace ads
