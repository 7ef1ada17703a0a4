/*
 * Turns show commands into network calls, and network events into answers for the callbacks that
 * callers have parked. Awake registers the two commands and starts the first interstitial load;
 * from then on each load raises its format's count, and the handlers run through a main-thread
 * hand-off tied to that count. A load event only raises a flag, which a later show consumes, while
 * failures, closes and the rewarded impression empty the parked lists. Closing a full-screen ad
 * starts the next load of the same format.
 */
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
  // The number is captured by value but the field is read through `self` at each check. With the
  // count at 2, an event made for ad 1 compares 2 with 1 and is dropped.
  return HandOff(adapter.Ctx().MainThread(), adapter,
                 [field, number](const AD_FacebookAds& self) { return self.*field == number; });
}

}  // namespace

void AD_FacebookAds::Awake() {
  Class().FacebookInterstitial.Add(*this, [this] { ShowInterstitial(); });
  Class().FacebookRewarded.Add(*this, [this] { ShowRewardedVideo(); });
  AdNetworks& networks = AdNetworks::Of(Ctx());
  // This runs before `networks.facebook` is read, and `network_` must be set before the first
  // load, because the loading code uses it without a null check.
  networks.CompleteWithSimulator(Ctx());
  network_ = networks.facebook;
  network_->Initialize();
  LoadInterstitial();
}

// Disposing every ad unregisters this adapter's listeners; events already on their way to
// the main thread find it gone.
void AD_FacebookAds::OnDestroy() {
  // The log line is written only if an interstitial was still held; the other two ads are dropped
  // silently.
  if (interstitialAd) {
    interstitialAd.reset();
    Ctx().GetLog().Info("InterstitialAdTest was destroyed!");
  }
  rewardedVideoAd.reset();
  adView.reset();
}

// Both full-screen formats: a new ad for the format's placement, its six events handed to the
// main thread for as long as it is the adapter's current ad of that format, loaded at once.
// Nothing when the placement is not configured.
std::unique_ptr<NetworkAd> AD_FacebookAds::LoadFullScreen(AdFormat format, int AD_FacebookAds::*number,
                                                          const FullScreenHandlers& handlers, const char* caller) {
  // The placement is read before the count is raised. Without one, the caller gets null, keeps the
  // ad it has, and that ad's events still match the count.
  auto placement = AdsID::Read([format] { return AdsID::UnitId(AdNetwork::Facebook, format); }, caller);
  if (!placement) return nullptr;
  // Raising the count before the new ad exists cuts off its predecessor at once: going from 1 to 2
  // leaves every handler made for 1 without effect.
  HandOff onMain = OnMain(*this, number, ++(this->*number));
  AdEvents events;
  events.loaded = onMain(handlers.loaded);
  events.failed = onMain(handlers.failed);
  events.impression = onMain(handlers.impression);
  events.clicked = onMain(handlers.clicked);
  events.closed = onMain(handlers.closed);
  events.activityDestroyed = onMain(handlers.activityDestroyed);
  auto ad = format == AdFormat::Interstitial ? network_->CreateInterstitialAd(std::move(events))
                                             : network_->CreateRewardedVideoAd(std::move(events));
  ad->Load(*placement);
  return ad;
}

// ---- Interstitial ---------------------------------------------------------------------------

void AD_FacebookAds::LoadInterstitial() {
  const FullScreenHandlers handlers{&AD_FacebookAds::InterstitialAdDidLoad,
                                    &AD_FacebookAds::InterstitialAdDidFailWithError,
                                    &AD_FacebookAds::InterstitialAdWillLogImpression,
                                    &AD_FacebookAds::InterstitialAdDidClick,
                                    &AD_FacebookAds::InterstitialAdDidClose,
                                    &AD_FacebookAds::InterstitialAdActivityDestroyed};
  // The old ad is replaced only when a new one was made; a null result leaves `interstitialAd` as
  // it was.
  if (auto ad = LoadFullScreen(AdFormat::Interstitial, &AD_FacebookAds::interstitialNumber_, handlers, "LoadInterstitial"))
    interstitialAd = std::move(ad);
}

// With nothing loaded the parked close callbacks stay.
void AD_FacebookAds::ShowInterstitial() {
  // The flag and the pointer are both needed: an ad object is held from the moment its load
  // starts, well before it can be shown.
  if (!isInterstitialLoaded || !interstitialAd) {
    LoadInterstitial();
    return;
  }
  interstitialAd->Show();
  // One load serves one show. The flag stays down until InterstitialAdDidLoad raises it for
  // another ad.
  isInterstitialLoaded = false;
}

void AD_FacebookAds::InterstitialAdDidLoad() {
  Ctx().GetLog().Info("Interstitial ad loaded.");
  isInterstitialLoaded = true;
  // Starts a new cycle for InterstitialAdActivityDestroyed, which stays silent once a close has
  // set this flag.
  didClose = false;
}

void AD_FacebookAds::InterstitialAdDidFailWithError(const std::string& error) {
  Ctx().GetLog().Info("Interstitial ad failed to load with error: " + error);
  // Answers the parked callers even though no ad was shown, so that they are not left waiting.
  // Nothing is reloaded here; the next ShowInterstitial that finds the flag down does that.
  Class().CloseInterstitialAds.Take().Invoke();
}

void AD_FacebookAds::InterstitialAdWillLogImpression() { Ctx().GetLog().Info("Interstitial ad logged impression."); }
void AD_FacebookAds::InterstitialAdDidClick() { Ctx().GetLog().Info("Interstitial ad clicked."); }

void AD_FacebookAds::InterstitialAdDidClose() {
  Ctx().GetLog().Info("Interstitial ad did close.");
  didClose = true;
  // The shown ad is disposed of first, then the callers are answered, and only then does the next
  // load begin, so an ad is on its way before the next show command.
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
  const FullScreenHandlers handlers{&AD_FacebookAds::RewardedVideoAdDidLoad,
                                    &AD_FacebookAds::RewardedVideoAdDidFailWithError,
                                    &AD_FacebookAds::RewardedVideoAdWillLogImpression,
                                    &AD_FacebookAds::RewardedVideoAdDidClick,
                                    &AD_FacebookAds::RewardedVideoAdDidClose,
                                    &AD_FacebookAds::RewardedVideoAdActivityDestroyed};
  if (auto ad = LoadFullScreen(AdFormat::Rewarded, &AD_FacebookAds::rewardedNumber_, handlers, "LoadRewardedVideo"))
    rewardedVideoAd = std::move(ad);
}

// With nothing loaded the parked callback stays for whichever event of the new load comes.
void AD_FacebookAds::ShowRewardedVideo() {
  if (isRewardedLoaded && rewardedVideoAd) {
    rewardedVideoAd->Show();
    isRewardedLoaded = false;
    return;
  }
  // Tells the listeners that no video is ready before the load begins. The load does not show the
  // video by itself: RewardedVideoAdDidLoad only raises the flag, and another show command is
  // needed.
  AdsManager::Class().RewardedUnavailable.Invoke();
  LoadRewardedVideo();
}

void AD_FacebookAds::RewardedVideoAdDidLoad() {
  Ctx().GetLog().Info("RewardedVideo ad loaded.");
  isRewardedLoaded = true;
}

void AD_FacebookAds::RewardedVideoAdDidFailWithError(const std::string& error) {
  Ctx().GetLog().Info("RewardedVideo ad failed to load with error: " + error);
  // A failed load answers with false, so a waiting caller learns that there is no reward.
  Class().CompleteRewardAds.Take().Invoke(false);
}

// This network pays when the video records its impression, not when it is watched to the end.
void AD_FacebookAds::RewardedVideoAdWillLogImpression() {
  Ctx().GetLog().Info("RewardedVideo ad logged impression.");
  // Taking the list leaves it empty, so the close that follows cannot answer the same callers a
  // second time.
  Class().CompleteRewardAds.Take().Invoke(true);
}

void AD_FacebookAds::RewardedVideoAdDidClick() { Ctx().GetLog().Info("RewardedVideo ad clicked."); }

void AD_FacebookAds::RewardedVideoAdDidClose() {
  Ctx().GetLog().Info("Rewarded video ad did close.");
  rewardedVideoAd.reset();
  // False reaches only callers still parked. After an impression the list was already emptied with
  // true, so this invokes nothing; after a close without an impression they get false.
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
  // Unlike the full-screen loads, this drops the old view before the placement is read, so a
  // missing placement leaves no banner at all.
  adView.reset();
  auto placement = AdsID::Read(&AdsID::Facebook_BannerIds, "LoadBanner");
  if (!placement) return;
  HandOff onMain = OnMain(*this, &AD_FacebookAds::adViewNumber_, ++adViewNumber_);
  AdEvents events;
  events.loaded = onMain(&AD_FacebookAds::AdViewDidLoad);
  // The view is stored before Load is called because AdViewDidLoad shows it through this member.
  adView = network_->CreateAdView(std::move(events));
  adView->Load(*placement);
}

void AD_FacebookAds::AdViewDidLoad() {
  // The pointer can be null here: a LoadBanner without a placement drops the view but leaves the
  // count alone, so a load event already on its way still passes the count check.
  if (adView) adView->Show();
}

}  // namespace ads
