#pragma once
// The one place through which the game shows full-screen ads and learns whether a rewarded ad
// paid out. It starts the networks, raises the adapters' class-wide show hooks, parks the
// callers' callbacks in the adapters' hooks until an adapter reports the outcome, shows a short
// loading cover while an ad is requested, and relays the banner height to the layout.
//
// Every parked callback is raised on the main thread: adapters hand SDK events over with
// PostNetworkEvent before they touch a hook or the cover.
#include <functional>
#include <memory>
#include <optional>

#include "ads/AdNetwork.h"
#include "ads/AdPlace.h"
#include "ads/InterstitialCap.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Routine.h"

namespace platform {
class Context;
class GameObject;
}  // namespace platform

namespace ads {

class AdsID;
class AdSimulator;

class AdsManager : public platform::Component {
 public:
  AdsManager();
  ~AdsManager() override;

  // The loading cover, set in the scene; may be unset.
  platform::Ref<platform::GameObject> adLoaded;
  // Kept by the rewarded adapters on their own adapter object.
  bool isRewarded = false;

  struct ClassState {
    // The first manager created; a later one never replaces a live one.
    platform::Ref<AdsManager> _THIS;
    // The banner height, raised each time a banner is requested or shown.
    platform::CallbackList<float> AdBannerSafeArea;
    // The height it last carried, for a safe area that wakes later (on a screen first opened
    // after the banner came).
    std::optional<float> bannerHeight;
    // Raised when a rewarded video the player asked for cannot be shown: none is loaded, or
    // its load failed while the player waited.
    platform::CallbackList<> RewardedUnavailable;
    // Raised each time RewardedReady_Google changes.
    platform::CallbackList<> RewardedReadyChanged;
    // Paces the interstitials of every network together.
    InterstitialCap cap;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  // Close callbacks may be absent; several calls may park theirs at once. A request the cap
  // refuses is answered at once as not shown: its close callback runs, no cover.
  static void Interstitial_Google(std::function<void()> close = {});
  // The game's own requests name their place: only a break in play may show one (see
  // InterstitialCap), the rest are refused by the cap.
  static void Interstitial_Google(AdPlace place, std::function<void()> close = {});
  static void Interstitial_Facebook(std::function<void()> close = {});
  static void Interstitial_Unity(std::function<void()> close = {});
  // The callback becomes the only pending one: an earlier one is dropped without a call.
  static void Rewarded_Google(std::function<void(bool)> complete);
  static void Rewarded_Facebook(std::function<void(bool)> complete);
  // Unity Ads tells the callback only that the ad ended, not whether it paid.
  static void Rewarded_Unity(std::function<void()> finished);
  // Whether a Google rewarded video is loaded, so that Rewarded_Google shows it at once.
  static bool RewardedReady_Google();
  static void DoneReward();
  // The player's first drop of the session opens the way for interstitials.
  static void PlayerDropped();
  // A finished game opens its break for one interstitial.
  static void GameFinished();
  // Clears the pending Google reward and the pending Unity Ads callbacks.
  static void Reset();
  // The banner shows itself once loaded; nothing to ask for.
  static void Banner();
  // Shows the cover of `_THIS` and hides it 2 seconds of game time later, or as soon as the
  // ad it stands for opens or closes (AdsIsLoadOver), whichever comes first. Only a show of a
  // loaded ad puts it up: a request answered at once never flashes it.
  static void AdsIsLoadRunning();
  static void AdsIsLoadDone();
  // The ad is on screen or gone: the cover has nothing left to cover. Without a cover up it
  // does nothing (and logs nothing).
  static void AdsIsLoadOver();

  void BannerAdsRunning(float height);
  // The timer of one cover: it hides the cover only if no ad event took it down since.
  platform::Routine AdsIsLoadClose(int cover);

  // Hands an SDK event to the main thread; callable from any thread. The event runs when the
  // frame loop next drains its queue.
  void PostNetworkEvent(std::function<void()> event) const;

  // How many callers' callbacks wait in the hooks of a network's format.
  static int Parked(AdNetwork network, AdFormat format);

  void Awake() override;
  void Start() override;
  // The simulated networks' events fall due here, once a frame.
  void Update() override;
  // Only while a simulated event is still to come.
  bool NeedsUpdate() const override;
  double SecondsToWork() const override;

 protected:
  platform::Context& Run() const { return run_; }

 private:
  // The hooks of one network's full-screen formats: the show commands and the lists in which
  // callers' callbacks wait.
  struct FullScreenHooks {
    platform::CallbackList<>& showInterstitial;
    platform::CallbackList<>& closeInterstitial;
    platform::CallbackList<>& showRewarded;
    platform::CallbackList<bool>* completeReward;  // Unity Ads: none, see closeRewarded
    platform::CallbackList<>* closeRewarded;       // Unity Ads only
  };
  static FullScreenHooks HooksOf(AdNetwork network);
  static constexpr const char* kLastInterstitial = "LastInterstitial";
  static std::optional<double> SecondsSinceStoredInterstitial(platform::Context& ctx);
  static void StoreInterstitialTime(platform::Context& ctx);
  static void RequestInterstitial(AdNetwork network, std::optional<AdPlace> place, std::function<void()> close);
  static void RequestRewarded(AdNetwork network, std::function<void(bool)> complete);

  static AdsManager& Live();
  AdSimulator* DrivenSimulator() const;
  platform::GameObject& Cover() const;

  platform::Context& run_;
  std::unique_ptr<AdsID> adsID;
  int cover_ = 0;  // bumped each time an ad event takes the cover down
};

}  // namespace ads
