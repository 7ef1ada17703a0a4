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

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class Context;
class GameObject;
}  // namespace platform

namespace ads {

class AdsID;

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
    // The banner height, raised each time a banner is shown.
    platform::CallbackList<float> AdBannerSafeArea;
  };
  static ClassState& Class();

  // Close callbacks may be absent; several calls may park theirs at once.
  static void Interstitial_Google(std::function<void()> close = {});
  static void Interstitial_Facebook(std::function<void()> close = {});
  static void Interstitial_Unity(std::function<void()> close = {});
  // The callback becomes the only pending one: an earlier one is dropped without a call.
  static void Rewarded_Google(std::function<void(bool)> complete);
  static void Rewarded_Facebook(std::function<void(bool)> complete);
  // Unity Ads tells the callback only that the ad ended, not whether it paid.
  static void Rewarded_Unity(std::function<void()> finished);
  static void DoneReward();
  static void Reset();
  // The banner shows itself once loaded; nothing to ask for.
  static void Banner();
  // Shows the cover of `_THIS` and hides it 2 seconds of game time later.
  static void AdsIsLoadRunning();
  static void AdsIsLoadDone();

  void BannerAdsRunning(float height);
  platform::Routine AdsIsLoadClose();

  // Hands an SDK event to the main thread; callable from any thread. The event runs when the
  // frame loop next drains its queue.
  void PostNetworkEvent(std::function<void()> event) const;

  void Awake() override;
  void Start() override;

 private:
  static AdsManager& Live();
  platform::GameObject& Cover() const;

  platform::Context& run_;
  std::unique_ptr<AdsID> adsID;
};

}  // namespace ads
