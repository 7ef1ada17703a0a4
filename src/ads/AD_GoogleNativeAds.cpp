/*
 * Loads one native ad when the component awakes and copies its content into the scene's views. The
 * network's event passes through a main-thread hand-off to the loaded handler, which only stores
 * the content and raises a flag. The next Update consumes that flag, fills the views and reveals
 * the panel. No failure handler is set, so a load that fails leaves the panel hidden.
 */
#include "ads/AD_GoogleNativeAds.h"

#include "ads/AdNetworks.h"
#include "ads/AdsID.h"
#include "ads/MainThreadHandOff.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

namespace ads {

namespace {
constexpr int kRegisteredViews = 5;  // icon, AdChoices, headline, call to action, advertiser

platform::SpritePtr Picture(const std::string& name) { return platform::MakeSprite(name, platform::SpriteShape::RoundedRect); }

void Write(const platform::Ref<platform::Text>& view, const std::string& text) {
  if (view) view->text = text;
}
}  // namespace

void AD_GoogleNativeAds::Awake() {
  if (adNativePanel) adNativePanel->SetActive(false);
  // The test id needs both an AdsID instance and its test switch; without an instance the built-in
  // unit is used.
  idNative = AdsID::Class()._THIS && AdsID::IsTesting() ? AdsID::Google_NativeIds() : kNativeUnitId;
  RequestNativeAd();
}

void AD_GoogleNativeAds::RequestNativeAd() {
  Ctx().GetLog().Info("Native : RequestNativeAd");
  AdNetworks& networks = AdNetworks::Of(Ctx());
  networks.CompleteWithSimulator(Ctx());
  MainThreadHandOff<AD_GoogleNativeAds> onMain(Ctx().MainThread(), *this);
  AdEvents events;
  events.nativeLoaded = onMain(&AD_GoogleNativeAds::HandleOnUnifiedNativeAdLoaded);
  loader_ = networks.google->CreateNativeLoader(std::move(events));
  AdRequestBuild();
  loader_->Load(idNative);
}

void AD_GoogleNativeAds::AdRequestBuild() { Ctx().GetLog().Info("Native : AdRequestBuild"); }

void AD_GoogleNativeAds::HandleOnUnifiedNativeAdLoaded(const NativeAdContent& ad) {
  adNative = ad;
  nativeLoaded = true;
  Ctx().GetLog().Info("Native : HandleOnUnifiedNativeAdLoaded : True");
}

void AD_GoogleNativeAds::Update() {
  if (!nativeLoaded || !adNative) return;
  // Lowered first so that one arrival is written once; NeedsUpdate then reports false until
  // another ad loads.
  nativeLoaded = false;
  if (adIcon) adIcon->sprite = Picture(adNative->iconTexture);
  if (adChoices) adChoices->sprite = Picture(adNative->adChoicesTexture);
  Write(adHeadline, adNative->headline);
  Write(adAdvertiser, adNative->advertiser);
  Write(adCallToAction, adNative->callToAction);
  loader_->RegisterViews(kRegisteredViews);
  if (adNativePanel) adNativePanel->SetActive(true);
}

}  // namespace ads
