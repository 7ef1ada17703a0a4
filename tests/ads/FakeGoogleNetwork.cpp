#include "FakeGoogleNetwork.h"

#include "ads/AD_GoogleAdsManager.h"

using ads::AD_GoogleInterstitialAds;
using ads::AD_GoogleRewardedAds;
using ads::AdsManager;

FakeGoogleNetwork::FakeGoogleNetwork() {
  ads::AD_GoogleAdsManager::Class().StartNetwork.Add([this](const std::string& appId) { Start(appId); });
}

void FakeGoogleNetwork::Start(const std::string& appId) {
  startedWith = appId;
  banner_ = std::make_unique<ads::AD_GoogleBannerAds>();
  rewarded_ = std::make_unique<AD_GoogleRewardedAds>();
  interstitial_ = std::make_unique<AD_GoogleInterstitialAds>();
  AD_GoogleRewardedAds::Class().ShowRewardAds.Add(*rewarded_, [this] { ShowRewarded(); });
  AD_GoogleInterstitialAds::Class().ShowInterstitialAds.Add(*interstitial_, [this] { ShowInterstitial(); });
  ++rewardedLoads;
  ++interstitialLoads;
}

void FakeGoogleNetwork::ShowRewarded() {
  AdsManager::AdsIsLoadRunning();
  if (rewardedReady_) {
    rewardedReady_ = false;
    ++rewardedShows;
  } else {
    ++rewardedLoads;
  }
}

void FakeGoogleNetwork::ShowInterstitial() {
  AdsManager::AdsIsLoadRunning();
  if (interstitialReady_) {
    interstitialReady_ = false;
    ++interstitialShows;
  } else {
    AD_GoogleInterstitialAds::Class().isFailed = true;
    ++interstitialLoads;
  }
}

void FakeGoogleNetwork::Complete(bool earned) {
  auto& pending = AD_GoogleRewardedAds::Class().CompleteRewardAds;
  pending.Invoke(earned);
  pending.Clear();
}

void FakeGoogleNetwork::RaiseClose() {
  auto& pending = AD_GoogleInterstitialAds::Class().CloseInterstitialAds;
  pending.Invoke();
  pending.Clear();
}

void FakeGoogleNetwork::RewardedLoaded() {
  rewarded_->PostNetworkEvent([this] { rewardedReady_ = true; });
}

void FakeGoogleNetwork::RewardEarned() {
  rewarded_->PostNetworkEvent([] { Complete(true); });
}

void FakeGoogleNetwork::RewardedClosed() {
  rewarded_->PostNetworkEvent([this] {
    Complete(false);
    ++rewardedLoads;
  });
}

void FakeGoogleNetwork::RewardedLoadFailed() {
  rewarded_->PostNetworkEvent([] { Complete(false); });
}

void FakeGoogleNetwork::InterstitialLoaded() {
  interstitial_->PostNetworkEvent([this] { interstitialReady_ = true; });
}

void FakeGoogleNetwork::InterstitialClosed() {
  interstitial_->PostNetworkEvent([this] {
    RaiseClose();
    ++interstitialLoads;
  });
}

void FakeGoogleNetwork::BannerShown(float height) {
  banner_->PostNetworkEvent([height] { ads::AD_GoogleBannerAds::Class().BannerAdsRunning.Invoke(height); });
}
