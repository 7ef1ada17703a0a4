#include "ads/AD_FacebookAds.h"

#include "ads/AdNetworks.h"
#include "ads/AdsID.h"
#include "ads/AdsManager.h"
#include "ads/MainThreadHandOff.h"
#include "platform/Context.h"

namespace ads {

namespace {

using HandOff = MainThreadHandOff<AD_FacebookAds>;

// Hands events to the adapter only while `number` is still the count of the field it names.
HandOff OnMain(AD_FacebookAds& adapter, int AD_FacebookAds::*field, int number) {
  return HandOff(adapter.Ctx().MainThread(), adapter,
                 [field, number](const AD_FacebookAds& self) { return self.*field == number; });
}

}  // namespace

AD_FacebookAds::ClassState& AD_FacebookAds::Class() { return platform::Context::Current().Global<ClassState>(); }

void AD_FacebookAds::Awake() {
  Class().FacebookInterstitial.Add(*this, [this] { ShowInterstitial(); });
  Class().FacebookRewarded.Add(*this, [this] { ShowRewardedVideo(); });
  AdNetworks& networks = AdNetworks::Of(Ctx());
  networks.CompleteWithSimulator(Ctx());
  network_ = networks.facebook;
  network_->Initialize();
  LoadInterstitial();
}

// Disposing every ad unregisters this adapter's listeners; events already on their way to
// the main thread find it gone.
void AD_FacebookAds::OnDestroy() {
  if (interstitialAd) {
    interstitialAd.reset();
    Ctx().GetLog().Info("InterstitialAdTest was destroyed!");
  }
  rewardedVideoAd.reset();
  adView.reset();
}

// ---- Interstitial ---------------------------------------------------------------------------

void AD_FacebookAds::LoadInterstitial() {
  auto placement = AdsID::Read(&AdsID::Facebook_InterstitialIds, "LoadInterstitial");
  if (!placement) return;
  HandOff onMain = OnMain(*this, &AD_FacebookAds::interstitialNumber_, ++interstitialNumber_);
  AdEvents events;
  events.loaded = onMain(&AD_FacebookAds::InterstitialAdDidLoad);
  events.failed = onMain(&AD_FacebookAds::InterstitialAdDidFailWithError);
  events.impression = onMain(&AD_FacebookAds::InterstitialAdWillLogImpression);
  events.clicked = onMain(&AD_FacebookAds::InterstitialAdDidClick);
  events.closed = onMain(&AD_FacebookAds::InterstitialAdDidClose);
  events.activityDestroyed = onMain(&AD_FacebookAds::InterstitialAdActivityDestroyed);
  interstitialAd = network_->CreateInterstitialAd(std::move(events));
  interstitialAd->Load(*placement);
}

// With nothing loaded the parked close callbacks stay.
void AD_FacebookAds::ShowInterstitial() {
  if (!isInterstitialLoaded || !interstitialAd) {
    LoadInterstitial();
    return;
  }
  interstitialAd->Show();
  isInterstitialLoaded = false;
}

void AD_FacebookAds::InterstitialAdDidLoad() {
  Ctx().GetLog().Info("Interstitial ad loaded.");
  isInterstitialLoaded = true;
  didClose = false;
}

void AD_FacebookAds::InterstitialAdDidFailWithError(const std::string& error) {
  Ctx().GetLog().Info("Interstitial ad failed to load with error: " + error);
  Class().CloseInterstitialAds.Take().Invoke();
}

void AD_FacebookAds::InterstitialAdWillLogImpression() { Ctx().GetLog().Info("Interstitial ad logged impression."); }
void AD_FacebookAds::InterstitialAdDidClick() { Ctx().GetLog().Info("Interstitial ad clicked."); }

void AD_FacebookAds::InterstitialAdDidClose() {
  Ctx().GetLog().Info("Interstitial ad did close.");
  didClose = true;
  interstitialAd.reset();
  Class().CloseInterstitialAds.Take().Invoke();
  LoadInterstitial();
}

void AD_FacebookAds::InterstitialAdActivityDestroyed() {
  if (didClose) return;
  Ctx().GetLog().Info("Interstitial activity destroyed without being closed first.");
  Ctx().GetLog().Info("Game should resume.");
}

// ---- Rewarded video -------------------------------------------------------------------------

void AD_FacebookAds::LoadRewardedVideo() {
  auto placement = AdsID::Read(&AdsID::Facebook_RewardedIds, "LoadRewardedVideo");
  if (!placement) return;
  HandOff onMain = OnMain(*this, &AD_FacebookAds::rewardedNumber_, ++rewardedNumber_);
  AdEvents events;
  events.loaded = onMain(&AD_FacebookAds::RewardedVideoAdDidLoad);
  events.failed = onMain(&AD_FacebookAds::RewardedVideoAdDidFailWithError);
  events.impression = onMain(&AD_FacebookAds::RewardedVideoAdWillLogImpression);
  events.clicked = onMain(&AD_FacebookAds::RewardedVideoAdDidClick);
  events.closed = onMain(&AD_FacebookAds::RewardedVideoAdDidClose);
  events.activityDestroyed = onMain(&AD_FacebookAds::RewardedVideoAdActivityDestroyed);
  rewardedVideoAd = network_->CreateRewardedVideoAd(std::move(events));
  rewardedVideoAd->Load(*placement);
}

// With nothing loaded the parked callback stays for whichever event of the new load comes.
void AD_FacebookAds::ShowRewardedVideo() {
  if (isRewardedLoaded && rewardedVideoAd) {
    rewardedVideoAd->Show();
    isRewardedLoaded = false;
    return;
  }
  AdsManager::Class().RewardedUnavailable.Invoke();
  LoadRewardedVideo();
}

void AD_FacebookAds::RewardedVideoAdDidLoad() {
  Ctx().GetLog().Info("RewardedVideo ad loaded.");
  isRewardedLoaded = true;
}

void AD_FacebookAds::RewardedVideoAdDidFailWithError(const std::string& error) {
  Ctx().GetLog().Info("RewardedVideo ad failed to load with error: " + error);
  Class().CompleteRewardAds.Take().Invoke(false);
}

// This network pays when the video records its impression, not when it is watched to the end.
void AD_FacebookAds::RewardedVideoAdWillLogImpression() {
  Ctx().GetLog().Info("RewardedVideo ad logged impression.");
  Class().CompleteRewardAds.Take().Invoke(true);
}

void AD_FacebookAds::RewardedVideoAdDidClick() { Ctx().GetLog().Info("RewardedVideo ad clicked."); }

void AD_FacebookAds::RewardedVideoAdDidClose() {
  Ctx().GetLog().Info("Rewarded video ad did close.");
  rewardedVideoAd.reset();
  Class().CompleteRewardAds.Take().Invoke(false);
  LoadRewardedVideo();
}

void AD_FacebookAds::RewardedVideoAdActivityDestroyed() {
  if (didClose) return;
  Ctx().GetLog().Info("Rewarded video activity destroyed without being closed first.");
  Ctx().GetLog().Info("Game should resume. User should not get a reward.");
}

// ---- Banner ---------------------------------------------------------------------------------

void AD_FacebookAds::LoadBanner() {
  adView.reset();
  auto placement = AdsID::Read(&AdsID::Facebook_BannerIds, "LoadBanner");
  if (!placement) return;
  HandOff onMain = OnMain(*this, &AD_FacebookAds::adViewNumber_, ++adViewNumber_);
  AdEvents events;
  events.loaded = onMain(&AD_FacebookAds::AdViewDidLoad);
  adView = network_->CreateAdView(std::move(events));
  adView->Load(*placement);
}

void AD_FacebookAds::AdViewDidLoad() {
  if (adView) adView->Show();
}

}  // namespace ads
