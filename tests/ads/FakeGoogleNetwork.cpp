/*
 * Hands out in-memory ad objects and lets a test raise their events by hand. Each factory call
 * builds an ad that already knows which counters to bump and which slot of the fake names the
 * newest ad of its kind; the event methods reach an ad only through that slot. The caller owns the
 * ad while the fake keeps a bare pointer, which the ad clears when it dies. Ads with a slot write
 * into the fake up to their destructor, so the fake must outlive them.
 */
#include "FakeGoogleNetwork.h"

#include "ads/AdNetworks.h"

class FakeGoogleNetwork::Ad final : public ads::NetworkAd {
 public:
  Ad(ads::AdEvents events, int* loads, int* shows, Ad** newest)
      : events(std::move(events)), loads_(loads), shows_(shows), newest_(newest) {
    if (newest_) *newest_ = this;
  }
  ~Ad() override {
    // An older ad may die after a newer one has taken the slot, and must then leave the newer one
    // reachable.
    if (newest_ && *newest_ == this) *newest_ = nullptr;
  }

  void Load(const std::string&) override {
    loaded = false;
    if (loads_) ++*loads_;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    // Showing uses the ad up: IsLoaded stays false until the next loaded event.
    loaded = false;
    if (shows_) ++*shows_;
  }
  void Hide() override {}
  // Drops the callbacks, so later events do nothing although the ad stays in its slot until it is
  // deleted.
  void Destroy() override { events = {}; }
  float Height() const override { return height; }
  void RegisterViews(int) override {}

  ads::AdEvents events;
  bool loaded = false;
  float height = 0;

 private:
  int* loads_;
  int* shows_;
  Ad** newest_;
};

FakeGoogleNetwork::FakeGoogleNetwork() { ads::AdNetworks::Current().google = this; }

std::unique_ptr<ads::NetworkAd> FakeGoogleNetwork::Make(ads::AdEvents events, int* loads, int* shows, Ad** newest) {
  return std::make_unique<Ad>(std::move(events), loads, shows, newest);
}

std::unique_ptr<ads::NetworkAd> FakeGoogleNetwork::CreateBanner(ads::AdEvents events) {
  return Make(std::move(events), nullptr, nullptr, &banner_);
}
std::unique_ptr<ads::NetworkAd> FakeGoogleNetwork::CreateInterstitial(ads::AdEvents events) {
  return Make(std::move(events), &interstitialLoads, &interstitialShows, &interstitial_);
}
std::unique_ptr<ads::NetworkAd> FakeGoogleNetwork::RewardBasedVideo(ads::AdEvents events) {
  return Make(std::move(events), &rewardedLoads, &rewardedShows, &rewarded_);
}
std::unique_ptr<ads::NetworkAd> FakeGoogleNetwork::CreateNativeLoader(ads::AdEvents events) {
  // No slot is passed, so no event method can reach this ad.
  return Make(std::move(events), nullptr, nullptr, nullptr);
}

namespace {
template <class Event, class... Args>
void Raise(FakeGoogleNetwork::Ad* ad, Event ads::AdEvents::*event, Args... args) {
  // An event with no living ad, or with a callback nobody set, is silently dropped.
  if (ad && ad->events.*event) (ad->events.*event)(args...);
}
}  // namespace

void FakeGoogleNetwork::RewardedLoaded() {
  // The flag is set before the event, so that a handler asking IsLoaded at once gets true.
  if (rewarded_) rewarded_->loaded = true;
  Raise(rewarded_, &ads::AdEvents::loaded);
}
void FakeGoogleNetwork::RewardEarned() { Raise(rewarded_, &ads::AdEvents::rewarded, 10.0, std::string("coins")); }
void FakeGoogleNetwork::RewardedClosed() { Raise(rewarded_, &ads::AdEvents::closed); }
void FakeGoogleNetwork::RewardedLoadFailed() { Raise(rewarded_, &ads::AdEvents::failed, std::string("No fill")); }
void FakeGoogleNetwork::InterstitialLoaded() {
  if (interstitial_) interstitial_->loaded = true;
  Raise(interstitial_, &ads::AdEvents::loaded);
}
void FakeGoogleNetwork::InterstitialLoadFailed() {
  Raise(interstitial_, &ads::AdEvents::failed, std::string("No fill"));
}
void FakeGoogleNetwork::InterstitialClosed() { Raise(interstitial_, &ads::AdEvents::closed); }
void FakeGoogleNetwork::BannerShown(float height) {
  // Stored before the event, so that a handler reading Height gets the new value.
  if (banner_) banner_->height = height;
  Raise(banner_, &ads::AdEvents::loaded);
}
