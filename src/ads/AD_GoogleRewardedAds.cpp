/*
 * Keeps a rewarded video requested and turns its events into one answer for the parked callback.
 * The constructor hooks up the show command, routes the SDK's events to the main thread and starts
 * the first load. A reward answers the callback with true; a close or a failed load answers
 * whatever is still parked with false. Each close requests the next video, and so does a show that
 * finds nothing loaded.
 */
#include "ads/AD_GoogleRewardedAds.h"

#include "ads/AdsID.h"
#include "ads/MainThreadHandOff.h"
#include "ads/NumberText.h"
#include "platform/Context.h"

namespace ads {

AD_GoogleRewardedAds::AD_GoogleRewardedAds(GoogleMobileAds& sdk) {
  Class().ShowRewardAds.Add(*this, [this] { ShowRewardVideoAds(); });
  MainThreadHandOff<AD_GoogleRewardedAds> onMain(Run().MainThread(), *this);
  AdEvents events;
  events.loaded = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoLoaded);
  events.failed = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoFailedToLoad);
  events.opening = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoOpened);
  events.started = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoStarted);
  events.rewarded = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoRewarded);
  events.closed = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoClosed);
  events.leftApplication = onMain(&AD_GoogleRewardedAds::HandleRewardBasedVideoLeftApplication);
  rewardBasedVideo = sdk.RewardBasedVideo(std::move(events));
  // Comes last because the request calls Load on the object created just above.
  RequestRewardVideoAds();
}

void AD_GoogleRewardedAds::RequestRewardVideoAds() {
  auto unitId = AdsID::Read(&AdsID::Google_RewardedIds, "RequestRewardVideoAds");
  // Without a unit id nothing is touched, so the readiness flag keeps its last value.
  if (!unitId || unitId->empty()) return;
  isRewarded = false;
  SetVideoReady(false);
  rewardBasedVideo->Load(*unitId);
}

void AD_GoogleRewardedAds::SetVideoReady(bool ready) {
  bool& videoReady = Class().videoReady;
  // Listeners hear changes only: a request made while the flag is already false raises nothing.
  if (videoReady == ready) return;
  videoReady = ready;
  AdsManager::Class().RewardedReadyChanged.Invoke();
}

// With nothing loaded the pending callback stays parked for whichever event comes next; the
// player is told at once, with no cover to wait behind.
void AD_GoogleRewardedAds::ShowRewardVideoAds() {
  if (rewardBasedVideo->IsLoaded()) {
    // Lowered before the show, as a video can be shown once per load.
    SetVideoReady(false);
    AdsIsLoadRunning();
    rewardBasedVideo->Show();
    return;
  }
  AdsManager::Class().RewardedUnavailable.Invoke();
  RequestRewardVideoAds();
}

void AD_GoogleRewardedAds::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  isRewarded = true;
  // Take empties the list, so the close that follows a reward finds nothing left to answer with
  // false.
  Class().CompleteRewardAds.Take().Invoke(true);
  Run().GetLog().Info("HandleRewardBasedVideoRewarded event received for " + NumberText(amount) + " " + type);
}

void AD_GoogleRewardedAds::HandleRewardBasedVideoClosed() {
  Run().GetLog().Info("HandleRewardBasedVideoClosed event received");
  // Repeated here although opening already did it: a show that fails may close without ever having
  // opened.
  AdsIsLoadOver();
  Class().CompleteRewardAds.Take().Invoke(false);
  RequestRewardVideoAds();
}

// No retry: the next show requests again.
void AD_GoogleRewardedAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Run().GetLog().Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  Class().CompleteRewardAds.Take().Invoke(false);
}

void AD_GoogleRewardedAds::HandleRewardBasedVideoLoaded() {
  Run().GetLog().Info("HandleRewardBasedVideoLoaded event received");
  // The event was handed over from another thread, so the video is asked for its present state.
  SetVideoReady(rewardBasedVideo->IsLoaded());
}
void AD_GoogleRewardedAds::HandleRewardBasedVideoOpened() {
  Run().GetLog().Info("HandleRewardBasedVideoOpened event received");
  AdsIsLoadOver();
}
void AD_GoogleRewardedAds::HandleRewardBasedVideoStarted() {
  Run().GetLog().Info("HandleRewardBasedVideoStarted event received");
}
void AD_GoogleRewardedAds::HandleRewardBasedVideoLeftApplication() {
  Run().GetLog().Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace ads
