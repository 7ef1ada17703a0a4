/*
 * Keeps one Google interstitial requested ahead of time and shows it on command. The constructor
 * registers the show and hide commands and makes the first request; a close makes the next one,
 * while a failed load leaves that to the next show. Events reach the handlers through a
 * main-thread hand-off that checks the request count.
 */
#include "ads/AD_GoogleInterstitialAds.h"

#include "ads/AdsID.h"
#include "ads/MainThreadHandOff.h"
#include "platform/Context.h"

namespace ads {

AD_GoogleInterstitialAds::AD_GoogleInterstitialAds(GoogleMobileAds& sdk) : sdk_(sdk) {
  Class().ShowInterstitialAds.Add(*this, [this] { ShowInterstitial(); });
  Class().HideInterstitialAds.Add(*this, [this] { ClearInterstitial(); });
  RequestInterstitial();
}

void AD_GoogleInterstitialAds::RequestInterstitial() {
  auto unitId = AdsID::Read(&AdsID::Google_InterstitialIds, "RequestInterstitial");
  // Leaves before the count changes, so a missing or empty id keeps the current ad and its events
  // valid.
  if (!unitId || unitId->empty()) return;
  // A second request makes the count 2, and events still carrying 1 are then ignored.
  const int number = ++adNumber_;
  MainThreadHandOff<AD_GoogleInterstitialAds> onMain(
      Run().MainThread(), *this, [number](const AD_GoogleInterstitialAds& self) { return self.adNumber_ == number; });
  AdEvents events;
  events.loaded = onMain(&AD_GoogleInterstitialAds::HandleOnAdLoaded);
  events.failed = onMain(&AD_GoogleInterstitialAds::HandleOnAdFailedToLoad);
  events.opening = onMain(&AD_GoogleInterstitialAds::HandleOnAdOpened);
  events.closed = onMain(&AD_GoogleInterstitialAds::HandleOnAdClosed);
  events.leftApplication = onMain(&AD_GoogleInterstitialAds::HandleOnAdLeavingApplication);
  interstitial = sdk_.CreateInterstitial(std::move(events));
  interstitial->Load(*unitId);
}

// With nothing loaded the parked close callbacks stay: only a close or a failed load answers
// them. Nor does the cover show then: there is no ad on its way to wait for.
void AD_GoogleInterstitialAds::ShowInterstitial() {
  Run().GetLog().Info("ShowInterstitial");
  if (interstitial && interstitial->IsLoaded()) {
    // The cover goes up before Show, so that the opened or closed event always finds it there to
    // take down.
    AdsIsLoadRunning();
    interstitial->Show();
    return;
  }
  Class().isFailed = true;
  RequestInterstitial();
}

void AD_GoogleInterstitialAds::HandleOnAdLoaded() { Run().GetLog().Info("HandleAdLoaded event received"); }

// No new request until the next show.
void AD_GoogleInterstitialAds::HandleOnAdFailedToLoad(const std::string& message) {
  Run().GetLog().Info("HandleFailedToReceiveAd event received with message: " + message);
  Class().CloseInterstitialAds.Take().Invoke();
  ClearInterstitial();
}

void AD_GoogleInterstitialAds::HandleOnAdClosed() {
  Run().GetLog().Info("HandleAdClosed event received");
  // HandleOnAdOpened normally has ended the cover already; ending it here too covers an ad that
  // closes without having reported opening.
  AdsIsLoadOver();
  Class().CloseInterstitialAds.Take().Invoke();
  RequestInterstitial();
}

void AD_GoogleInterstitialAds::HandleOnAdOpened() {
  Run().GetLog().Info("HandleAdOpened event received");
  AdsIsLoadOver();
}
void AD_GoogleInterstitialAds::HandleOnAdLeavingApplication() {
  Run().GetLog().Info("HandleAdLeavingApplication event received");
}

void AD_GoogleInterstitialAds::ClearInterstitial() {
  // Destroy needs the object, so it comes before the reset; with no ad held, both steps do
  // nothing.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

}  // namespace ads
