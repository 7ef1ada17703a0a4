#include "ads/AD_UnityAds.h"

#include "ads/AdNetworks.h"
#include "ads/AdsID.h"
#include "platform/Context.h"

namespace ads {

namespace {
const char* ResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: break;
  }
  return "Finished";
}
}  // namespace

void AD_UnityAds::Awake() {
  Class().ShowBanner.Add(*this, [this] { ShowBannerAds(); });
  Class().ShowInterstitial.Add(*this, [this] { ShowInterstitialAds(); });
  Class().ShowRewarded.Add(*this, [this] { ShowRewardedAds(); });
  onMain_.emplace(Run().MainThread(), *this);
  AdNetworks& networks = AdNetworks::Of(Run());
  networks.CompleteWithSimulator(Run());
  network_ = networks.unity;
  network_->AddListener(*this);
  // A configuration that gave the game id also answers the test switch.
  if (auto gameId = AdsID::Read(&AdsID::Unity_AppIds, "AD_UnityAds")) network_->Initialize(*gameId, AdsID::IsTesting());
}

// Late events of Unity Ads must not reach an adapter that is gone.
void AD_UnityAds::OnDestroy() {
  if (network_) network_->RemoveListener(*this);
}

void AD_UnityAds::ShowBannerAds() {
  auto placement = AdsID::Read(&AdsID::Unity_BannerIds, "ShowBannerAds");
  if (placement && network_->IsReady(*placement)) network_->Show(*placement);
}

// With nothing ready the caller's close callback runs at once, and no cover shows.
void AD_UnityAds::ShowInterstitialAds() {
  auto placement = AdsID::Read(&AdsID::Unity_InterstitialIds, "ShowInterstitialAds");
  if (placement && network_->IsReady(*placement)) {
    AdsIsLoadRunning();
    network_->Show(*placement);
    return;
  }
  Class().CloseInterstitialAds.Take().Invoke();
}

// With nothing ready the parked callback stays, and no cover shows.
void AD_UnityAds::ShowRewardedAds() {
  isRewarded = false;
  auto placement = AdsID::Read(&AdsID::Unity_RewardedIds, "ShowRewardedAds");
  if (placement && network_->IsReady(*placement)) {
    AdsIsLoadRunning();
    network_->Show(*placement);
    return;
  }
  AdsManager::Class().RewardedUnavailable.Invoke();
}

void AD_UnityAds::OnUnityAdsReady(const std::string& /*placementId*/) {}
void AD_UnityAds::OnUnityAdsDidStart(const std::string& /*placementId*/) { (*onMain_)(&AD_UnityAds::HandleDidStart)(); }
void AD_UnityAds::OnUnityAdsDidError(const std::string& message) { (*onMain_)(&AD_UnityAds::HandleDidError)(message); }
void AD_UnityAds::OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) {
  (*onMain_)(&AD_UnityAds::HandleDidFinish)(placementId, result);
}

void AD_UnityAds::HandleDidStart() { AdsIsLoadOver(); }

void AD_UnityAds::HandleDidError(const std::string& message) {
  Run().GetLog().Error("OnUnityAdsDidError : " + message);
}

// Every result ends the ad, so the callbacks waiting for this placement are answered whatever
// it was; only a rewarded placement's end answers rewarded callbacks.
void AD_UnityAds::HandleDidFinish(const std::string& placementId, ShowResult result) {
  auto& log = Run().GetLog();
  log.Info("OnUnityAdsDid Finish : " + placementId + " : ShowResult : " + ResultName(result));
  AdsIsLoadOver();
  auto rewardedPlacement = AdsID::Read(&AdsID::Unity_RewardedIds, "OnUnityAdsDidFinish");
  const bool rewarded = rewardedPlacement && placementId == *rewardedPlacement;
  if (result == ShowResult::Finished && rewarded) isRewarded = true;
  if (result == ShowResult::Skipped) log.Info("ShowResult.Skipped");
  (rewarded ? Class().CloseRewardedAds : Class().CloseInterstitialAds).Take().Invoke();
  if (result == ShowResult::Failed) log.Warning("The ad did not finish due to an error.");
}

}  // namespace ads
