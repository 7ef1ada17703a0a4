#include "ads/AD_GoogleBannerAds.h"

#include "ads/AdsID.h"
#include "ads/MainThreadHandOff.h"
#include "platform/Context.h"

namespace ads {

AD_GoogleBannerAds::AD_GoogleBannerAds(GoogleMobileAds& sdk) : sdk_(sdk) {
  Run().GetLog().Info("AD_GoogleBannerAds");
  auto& hooks = Class();
  hooks.RequestBannerAds.Add(*this, [this] { RequestBanner(); });
  hooks.ClearBannerAds.Add(*this, [this] { ClearBanner(); });
  hooks.ShowBannerAds.Add(*this, [this] { ShowBanner(); });
  hooks.HideBannerAds.Add(*this, [this] { HideBanner(); });
  RequestBanner();
}

void AD_GoogleBannerAds::RequestBanner() {
  auto unitId = AdsID::Read(&AdsID::Google_BannerIds, "RequestBanner");
  if (!unitId || unitId->empty()) return;
  const int number = ++viewNumber_;
  MainThreadHandOff<AD_GoogleBannerAds> onMain(Run().MainThread(), *this,
                                               [number](const AD_GoogleBannerAds& self) { return self.viewNumber_ == number; });
  AdEvents events;
  events.loaded = onMain(&AD_GoogleBannerAds::HandleAdLoaded);
  events.failed = onMain(&AD_GoogleBannerAds::HandleAdFailedToLoad);
  events.opening = onMain(&AD_GoogleBannerAds::HandleAdOpened);
  events.closed = onMain(&AD_GoogleBannerAds::HandleAdClosed);
  events.leftApplication = onMain(&AD_GoogleBannerAds::HandleAdLeavingApplication);
  bannerView = sdk_.CreateBanner(std::move(events));
  bannerView->Load(*unitId);
  // The banner's size is known before it loads: the layout keeps its room from now on, so the
  // board does not shrink under the player's eyes when it arrives.
  ReportHeight();
}

void AD_GoogleBannerAds::HandleAdLoaded() {
  Run().GetLog().Info("HandleAdLoaded event received");
  ShowBanner();
}

void AD_GoogleBannerAds::ShowBanner() {
  if (!bannerView) {
    RequestBanner();
    return;
  }
  bannerView->Show();
  ReportHeight();
}

void AD_GoogleBannerAds::ReportHeight() {
  if (bannerView) Class().BannerAdsRunning.Invoke(bannerView->Height());
}

// No retry: without a later ShowBanner the game runs on without a banner, and the layout keeps
// the room it gave it (it does not grow back behind the screen the player looks at).
void AD_GoogleBannerAds::HandleAdFailedToLoad(const std::string& message) {
  Run().GetLog().Info("HandleFailedToReceiveAd event received with message: " + message);
  // Dropping the failed view makes the next ShowBanner request a new one instead of showing this
  // one.
  bannerView.reset();
}

void AD_GoogleBannerAds::HandleAdOpened() { Run().GetLog().Info("HandleAdOpened event received"); }
void AD_GoogleBannerAds::HandleAdClosed() { Run().GetLog().Info("HandleAdClosed event received"); }
void AD_GoogleBannerAds::HandleAdLeavingApplication() {
  Run().GetLog().Info("HandleAdLeavingApplication event received");
}

void AD_GoogleBannerAds::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AD_GoogleBannerAds::ClearBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

}  // namespace ads
