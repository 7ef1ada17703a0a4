/*
 * Takes the game's requests for full-screen ads, applies the interstitial cap and passes them to
 * the adapters of the three networks through their class-wide hooks. A request is counted, its
 * callback is stored in the adapter's list, and then the show hook is invoked. The same class
 * relays the banner height, runs the loading cover and, in its live instance, pumps the simulated
 * networks once a frame. Awake must precede Start, because it sets the shared instance and the
 * configuration that the adapters read. Static methods find their manager through `_THIS` and must
 * cope with there being none.
 */
#include "ads/AdsManager.h"

#include <charconv>

#include <limits>
#include <stdexcept>
#include <string>

#include "ads/AD_FacebookAds.h"
#include "ads/AD_GoogleAdsManager.h"
#include "ads/AD_GoogleBannerAds.h"
#include "ads/AD_GoogleInterstitialAds.h"
#include "ads/AD_GoogleRewardedAds.h"
#include "ads/AD_UnityAds.h"
#include "ads/AdNetworks.h"
#include "ads/AdRequestCounts.h"
#include "ads/AdsID.h"
#include "ads/NumberText.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

namespace ads {

namespace {

// The longest a cover stays up if nothing closes it earlier; see AdsIsLoadClose.
constexpr float kCoverSeconds = 2.f;

// For the static methods, which may run without a live manager and so have no `run_` to log
// through.
platform::Log& RunLog() { return platform::Context::Current().GetLog(); }

// The log line of a refused interstitial.
std::string Refusal(InterstitialCap::Verdict verdict, std::optional<AdPlace> place) {
  const std::string at = place ? " at " + std::string(NameOf(*place)) : "";
  switch (verdict) {
    case InterstitialCap::Verdict::NotABreak: return "Interstitial refused" + at + " : not a break";
    case InterstitialCap::Verdict::BreakUsed: return "Interstitial refused" + at + " : one per finished game";
    case InterstitialCap::Verdict::Admitted:
    case InterstitialCap::Verdict::Capped: break;
  }
  // A capped request is logged without its place. Admitted shares this path only to complete the
  // switch: RequestInterstitial does not ask for its text.
  return "Interstitial capped";
}

}  // namespace

AdsManager::AdsManager() : run_(platform::Context::Current()) {}

AdsManager::~AdsManager() = default;

// ---- Show requests --------------------------------------------------------------------------

AdsManager::FullScreenHooks AdsManager::HooksOf(AdNetwork network) {
  switch (network) {
    case AdNetwork::Google: {
      auto& interstitial = AD_GoogleInterstitialAds::Class();
      auto& rewarded = AD_GoogleRewardedAds::Class();
      return {interstitial.ShowInterstitialAds, interstitial.CloseInterstitialAds, rewarded.ShowRewardAds,
              &rewarded.CompleteRewardAds, nullptr};
    }
    case AdNetwork::Facebook: {
      auto& facebook = AD_FacebookAds::Class();
      return {facebook.FacebookInterstitial, facebook.CloseInterstitialAds, facebook.FacebookRewarded,
              &facebook.CompleteRewardAds, nullptr};
    }
    case AdNetwork::Unity: break;
  }
  // Unity is handled after the switch so that each path returns. It has no completeReward list but
  // a closeRewarded one, the reverse of the other two, so exactly one of the two pointers is set.
  auto& unity = AD_UnityAds::Class();
  return {unity.ShowInterstitial, unity.CloseInterstitialAds, unity.ShowRewarded, nullptr, &unity.CloseRewardedAds};
}

// The device clock's second of the last interstitial let through, kept across starts under
// "LastInterstitial" (listed with the other keys in progress/StoredKeys.h; this layer sits
// beside that one and reads the text itself).
std::optional<double> AdsManager::SecondsSinceStoredInterstitial(platform::Context& ctx) {
  const std::string stored = ctx.Prefs().GetString(kLastInterstitial);
  std::int64_t seconds = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
  // The whole text must be one non-negative integer; anything else counts as no stored time. With
  // "1000" stored and the clock at 1090 the result is 90, while "1000x" is refused because parsing
  // stops before the x.
  if (stored.empty() || error != std::errc() || end != stored.data() + stored.size() || seconds < 0) return std::nullopt;
  return static_cast<double>(ctx.Clock().NowSeconds() - seconds);
}

void AdsManager::StoreInterstitialTime(platform::Context& ctx) {
  // Uses the device clock, not the game's unscaled time, since the value has to mean something
  // after a restart.
  ctx.Prefs().SetString(kLastInterstitial, std::to_string(ctx.Clock().NowSeconds()));
  ctx.Prefs().Save();
}

void AdsManager::RequestInterstitial(AdNetwork network, std::optional<AdPlace> place, std::function<void()> close) {
  auto& counts = AdRequestCounts::Current().Of(network);
  // Counts each request, refused ones included, so `capped` is a part of this number.
  ++counts.interstitial;
  platform::Context& ctx = platform::Context::Current();
  InterstitialCap& cap = Class().cap;
  const double now = ctx.GetTime().unscaledTime;
  // Must come before Admit, so that an interstitial from an earlier start still counts against
  // this one. CarryOver gets the age of that interstitial, or nothing when no usable time is
  // stored.
  if (!cap.CarriedOver()) cap.CarryOver(now, SecondsSinceStoredInterstitial(ctx));
  const InterstitialCap::Verdict verdict = cap.Admit(AdsID::CapRules(), now, place);
  // Stored when the cap lets the request through, before the adapter is asked to show anything, so
  // it does not tell whether an ad really appeared.
  if (verdict == InterstitialCap::Verdict::Admitted) StoreInterstitialTime(ctx);
  if (verdict != InterstitialCap::Verdict::Admitted) {
    ++counts.capped;
    ctx.GetLog().Info(Refusal(verdict, place));
    // A refused caller is answered at once, because no ad will close to do it; otherwise a game
    // waiting for the callback would never go on.
    if (close) close();
    return;
  }
  if (network == AdNetwork::Google) AD_GoogleInterstitialAds::Class().isFailed = false;
  FullScreenHooks hooks = HooksOf(network);
  // Added before the show hook runs, so that a close raised during Invoke already finds it.
  if (close) hooks.closeInterstitial.Add(std::move(close));
  hooks.showInterstitial.Invoke();
}

// A rewarded callback replaces any pending one: an earlier caller is dropped without a call.
void AdsManager::RequestRewarded(AdNetwork network, std::function<void(bool)> complete) {
  ++AdRequestCounts::Current().Of(network).rewarded;
  FullScreenHooks hooks = HooksOf(network);
  // Needs a network with a completeReward list, which is null for Unity; Rewarded_Unity therefore
  // has its own path. Clearing also happens when `complete` is empty.
  hooks.completeReward->Clear();
  if (complete) hooks.completeReward->Add(std::move(complete));
  hooks.showRewarded.Invoke();
}

void AdsManager::Interstitial_Google(std::function<void()> close) {
  RequestInterstitial(AdNetwork::Google, std::nullopt, std::move(close));
}
void AdsManager::Interstitial_Google(AdPlace place, std::function<void()> close) {
  RequestInterstitial(AdNetwork::Google, place, std::move(close));
}
void AdsManager::Interstitial_Facebook(std::function<void()> close) {
  RequestInterstitial(AdNetwork::Facebook, std::nullopt, std::move(close));
}
void AdsManager::Interstitial_Unity(std::function<void()> close) {
  RequestInterstitial(AdNetwork::Unity, std::nullopt, std::move(close));
}
void AdsManager::Rewarded_Google(std::function<void(bool)> complete) {
  RequestRewarded(AdNetwork::Google, std::move(complete));
}
void AdsManager::Rewarded_Facebook(std::function<void(bool)> complete) {
  RequestRewarded(AdNetwork::Facebook, std::move(complete));
}

// Unity Ads callbacks wait in a list of their own, so that only a rewarded placement's end
// answers them, never an interstitial's.
void AdsManager::Rewarded_Unity(std::function<void()> finished) {
  ++AdRequestCounts::Current().unity.rewarded;
  FullScreenHooks hooks = HooksOf(AdNetwork::Unity);
  // Nothing is cleared first, unlike in RequestRewarded: callbacks of several requests wait side
  // by side. They also carry no result, as the empty parameter list shows.
  if (finished) hooks.closeRewarded->Add(std::move(finished));
  hooks.showRewarded.Invoke();
}

bool AdsManager::RewardedReady_Google() { return AD_GoogleRewardedAds::Class().videoReady; }

// Waiting callbacks are dropped without being called.
void AdsManager::DoneReward() { AD_GoogleRewardedAds::Class().CompleteRewardAds.Clear(); }

void AdsManager::PlayerDropped() { Class().cap.PlayerDropped(); }

void AdsManager::GameFinished() { Class().cap.GameFinished(); }

void AdsManager::Reset() {
  DoneReward();
  AD_UnityAds::Class().CloseInterstitialAds.Clear();
  AD_UnityAds::Class().CloseRewardedAds.Clear();
}

void AdsManager::Banner() {}

int AdsManager::Parked(AdNetwork network, AdFormat format) {
  // Only full-screen formats park callbacks, so banner and native ask no adapter.
  if (format != AdFormat::Interstitial && format != AdFormat::Rewarded) return 0;
  FullScreenHooks hooks = HooksOf(network);
  if (format == AdFormat::Interstitial) return hooks.closeInterstitial.Count();
  // Tests the pointer and not the network, relying on HooksOf to set one of the two.
  return hooks.completeReward ? hooks.completeReward->Count() : hooks.closeRewarded->Count();
}

// ---- Banner height relay --------------------------------------------------------------------

void AdsManager::BannerAdsRunning(float height) {
  run_.GetLog().Info("Height : " + NumberText(height));
  // Stored before the event goes out, so that a listener reading `bannerHeight` sees the new
  // value.
  Class().bannerHeight = height;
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
    // The routine gets the present cover number, which lets it tell later whether its cover was
    // ended early.
    manager.run_.Routines().Start(manager, manager.AdsIsLoadClose(manager.cover_));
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

void AdsManager::AdsIsLoadOver() {
  AdsManager* manager = Class()._THIS.Get();
  // A missing manager or cover is no error here, unlike in AdsIsLoadDone: there is simply nothing
  // to close.
  platform::GameObject* cover = manager ? manager->adLoaded.Get() : nullptr;
  if (!cover || !cover->ActiveSelf()) return;
  // Makes the timer of this cover stale. Say a cover opens with number 4 and ends early, which
  // makes the number 5; a new cover then starts its timer with 5. When the first timer wakes it
  // compares 4 with 5 and leaves the new cover alone.
  ++manager->cover_;
  cover->SetActive(false);
}

platform::Routine AdsManager::AdsIsLoadClose(int cover) {
  co_await platform::WaitSeconds{kCoverSeconds};
  // Compared after the wait, as `cover_` may have changed meanwhile.
  if (cover == cover_) AdsIsLoadDone();
}

// ---- Hand-over and start-up -----------------------------------------------------------------

void AdsManager::PostNetworkEvent(std::function<void()> event) const { run_.MainThread().Post(std::move(event)); }

void AdsManager::Awake() {
  auto& shared = Class()._THIS;
  if (!shared) shared = this;
  // Does not displace a configuration that LoadAsset made earlier, since the AdsID constructor
  // claims `_THIS` only when it is empty.
  adsID = std::make_unique<AdsID>(run_);
}

void AdsManager::Start() {
  AdNetworks::Of(run_).CompleteWithSimulator(run_);
  // The banner hook first, so that the banner the Google start-up loads reaches the layout.
  AD_GoogleBannerAds::Class().BannerAdsRunning.Add(*this, [this](float height) { BannerAdsRunning(height); });
  AD_GoogleAdsManager::GoogleAdsInit();
  Owner().AddComponent<AD_FacebookAds>();
}

// Only the facade drives the simulated networks, not the adapters that derive from it.
AdSimulator* AdsManager::DrivenSimulator() const {
  // Otherwise each derived adapter would pump the same simulator through the Update it inherits.
  if (AdsManager::Class()._THIS.Get() != this) return nullptr;
  return AdNetworks::Of(run_).SimulatorIfAny();
}

void AdsManager::Update() {
  if (AdSimulator* simulator = DrivenSimulator()) simulator->Pump();
}

// True only once a simulated event is due: with the next one 0.5 seconds away no update is needed,
// at 0 it is.
bool AdsManager::NeedsUpdate() const { return SecondsToWork() <= 0; }

double AdsManager::SecondsToWork() const {
  const AdSimulator* simulator = DrivenSimulator();
  // Infinity means that nothing is to come, so a manager that drives no simulator never asks for
  // an update.
  return simulator ? simulator->SecondsToNextEvent() : std::numeric_limits<double>::infinity();
}

}  // namespace ads
