#include "ads/AdsManager.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "ads/AD_FacebookAds.h"
#include "ads/AD_GoogleAdsManager.h"
#include "ads/AD_GoogleBannerAds.h"
#include "ads/AD_GoogleInterstitialAds.h"
#include "ads/AD_GoogleRewardedAds.h"
#include "ads/AD_UnityAds.h"
#include "ads/AdRequestCounts.h"
#include "ads/AdsID.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

namespace ads {

namespace {

constexpr float kCoverSeconds = 2.f;

void Park(platform::CallbackList<>& pending, std::function<void()> callback) {
  if (callback) pending.Add(std::move(callback));
}

void ReplacePending(platform::CallbackList<bool>& pending, std::function<void(bool)> callback) {
  pending.Clear();
  if (callback) pending.Add(std::move(callback));
}

// Shortest text that reads back as the same float: 150 -> "150", 50.5 -> "50.5".
std::string FormatNumber(float value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

platform::Log& RunLog() { return platform::Context::Current().GetLog(); }

}  // namespace

AdsManager::AdsManager() : run_(platform::Context::Current()) {}

AdsManager::~AdsManager() = default;

AdsManager::ClassState& AdsManager::Class() { return platform::Context::Current().Global<ClassState>(); }

// ---- Show requests --------------------------------------------------------------------------

void AdsManager::Interstitial_Google(std::function<void()> close) {
  ++AdRequestCounts::Current().google.interstitial;
  auto& google = AD_GoogleInterstitialAds::Class();
  google.isFailed = false;
  Park(google.CloseInterstitialAds, std::move(close));
  google.ShowInterstitialAds.Invoke();
}

void AdsManager::Interstitial_Facebook(std::function<void()> close) {
  ++AdRequestCounts::Current().facebook.interstitial;
  auto& facebook = AD_FacebookAds::Class();
  Park(facebook.CloseInterstitialAds, std::move(close));
  facebook.FacebookInterstitial.Invoke();
}

void AdsManager::Interstitial_Unity(std::function<void()> close) {
  ++AdRequestCounts::Current().unity.interstitial;
  auto& unity = AD_UnityAds::Class();
  Park(unity.CloseInterstitialAds, std::move(close));
  unity.ShowInterstitial.Invoke();
}

void AdsManager::Rewarded_Google(std::function<void(bool)> complete) {
  ++AdRequestCounts::Current().google.rewarded;
  auto& google = AD_GoogleRewardedAds::Class();
  ReplacePending(google.CompleteRewardAds, std::move(complete));
  google.ShowRewardAds.Invoke();
}

void AdsManager::Rewarded_Facebook(std::function<void(bool)> complete) {
  ++AdRequestCounts::Current().facebook.rewarded;
  auto& facebook = AD_FacebookAds::Class();
  ReplacePending(facebook.CompleteRewardAds, std::move(complete));
  facebook.FacebookRewarded.Invoke();
}

void AdsManager::Rewarded_Unity(std::function<void()> finished) {
  ++AdRequestCounts::Current().unity.rewarded;
  auto& unity = AD_UnityAds::Class();
  Park(unity.CloseInterstitialAds, std::move(finished));
  unity.ShowRewarded.Invoke();
}

void AdsManager::DoneReward() { AD_GoogleRewardedAds::Class().CompleteRewardAds.Clear(); }

void AdsManager::Reset() {
  DoneReward();
  AD_UnityAds::Class().CloseInterstitialAds.Clear();
}

void AdsManager::Banner() {}

// ---- Banner height relay --------------------------------------------------------------------

void AdsManager::BannerAdsRunning(float height) {
  run_.GetLog().Info("Height : " + FormatNumber(height));
  Class().AdBannerSafeArea.Invoke(height);
}

// ---- Loading cover --------------------------------------------------------------------------

AdsManager& AdsManager::Live() {
  AdsManager* manager = Class()._THIS.Get();
  if (!manager) throw std::runtime_error("no live AdsManager");
  return *manager;
}

platform::GameObject& AdsManager::Cover() const {
  platform::GameObject* cover = adLoaded.Get();
  if (!cover) throw std::runtime_error("no loading cover");
  return *cover;
}

// A missing cover must never stop an ad from showing: log and go on.
void AdsManager::AdsIsLoadRunning() {
  try {
    AdsManager& manager = Live();
    manager.Cover().SetActive(true);
    manager.run_.Routines().Start(manager, manager.AdsIsLoadClose());
  } catch (const std::exception& error) {
    RunLog().Error(std::string("Dummy AdsIsLoadRunning : ") + error.what());
  }
}

void AdsManager::AdsIsLoadDone() {
  try {
    Live().Cover().SetActive(false);
  } catch (const std::exception& error) {
    RunLog().Error(std::string("Dummy AdsIsLoadDone : ") + error.what());
  }
}

platform::Routine AdsManager::AdsIsLoadClose() {
  co_await platform::WaitSeconds{kCoverSeconds};
  AdsIsLoadDone();
}

// ---- Hand-over and start-up -----------------------------------------------------------------

void AdsManager::PostNetworkEvent(std::function<void()> event) const { run_.MainThread().Post(std::move(event)); }

void AdsManager::Awake() {
  auto& shared = Class()._THIS;
  if (!shared) shared = this;
  adsID = std::make_unique<AdsID>(run_);
}

void AdsManager::Start() {
  // The banner hook first, so that the banner the Google start-up loads reaches the layout.
  AD_GoogleBannerAds::Class().BannerAdsRunning.Add(*this, [this](float height) { BannerAdsRunning(height); });
  AD_GoogleAdsManager::GoogleAdsInit();
  Owner().AddComponent<AD_FacebookAds>();
}

}  // namespace ads
