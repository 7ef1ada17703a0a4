#pragma once
// The three ad networks as desktop and headless runs see them: from the game's side they behave
// like the real ones. A request loads or fails after a delay, a shown ad plays for a while and
// then pays or closes, and every event arrives on a thread of the simulator (NetworkThread).
//
// Each network and format has its own settings (see Set). Delays run on the game's unscaled
// time, read through the clock given at construction, and events fall due only in Pump, which
// the ad manager calls once a frame: a headless run therefore replays exactly.
//
// Outcomes of a show, by setting "outcome":
//   rewarded, finished   the ad plays to its end: a rewarded video pays, then closes
//   closedEarly, skipped the ad closes half-way, paying nothing
//   failed               the ad does not play: it closes (Unity Ads: finishes as failed) at once
// Audience Network pays a rewarded video when it logs its impression, at the start of a show.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdNetwork.h"
#include "ads/AudienceNetwork.h"
#include "ads/GoogleMobileAds.h"
#include "ads/NetworkThread.h"
#include "ads/UnityAds.h"

namespace ads {

class AdSimulator final : public GoogleMobileAds,
                          public AudienceNetwork,
                          public UnityAds,
                          public std::enable_shared_from_this<AdSimulator> {
 public:
  enum class Outcome { Completed, ClosedEarly, Failed };
  struct FormatSettings {
    std::vector<bool> fill{true};  // one entry per load, repeated from the start when used up
    double loadDelay = 0.5;
    std::string failure = "No fill";
    Outcome outcome = Outcome::Completed;
    double showLength = 5;
    float bannerHeight = 150;
  };
  struct Counters {
    int loads = 0;
    int failures = 0;
    int shows = 0;
    int rewards = 0;
    int closes = 0;
  };
  // The full-screen ad on screen now.
  struct Showing {
    AdNetwork network;
    AdFormat format;
    double secondsLeft;
  };

  // `unscaledNow` reads the game's unscaled time in seconds.
  explicit AdSimulator(std::function<double()> unscaledNow);
  ~AdSimulator() override;

  // Keys: fill (always | never | a sequence such as 1,0,1), loadDelay and showLength (seconds),
  // failure (the message of a failed load), outcome (see above), bannerHeight, initFailure
  // (true: the network's start-up fails and every load of it fails). No format: every format
  // of the network. Returns what is wrong, or an empty string.
  std::string Set(AdNetwork network, std::optional<AdFormat> format, std::string_view key, std::string_view value);
  // {"google": {"initFailure": false, "rewarded": {"fill": "1,0", "loadDelay": 1}, "all": {...}}, ...}
  std::string Apply(const nlohmann::json& settings);
  const FormatSettings& Settings(AdNetwork network, AdFormat format) const;

  // Raises every event due by now, on the simulator's thread, and returns once they are raised.
  void Pump();
  // Unscaled seconds until the next event (a load, a show's end) falls due: 0 if one is due,
  // infinite if none is to come. Until then the game may rest.
  double SecondsToNextEvent() const;

  std::optional<Showing> ShowingAd() const;
  // The player's close button: the ad on screen closes now and pays nothing.
  void CloseShowingAd();
  // The height of the banner on screen, if one is.
  std::optional<float> ShownBannerHeight() const;
  const Counters& CountersOf(AdNetwork network, AdFormat format) const;
  // Per network and format: "state" and the counters.
  nlohmann::json ToJson() const;

  // ---- Google Mobile Ads ---------------------------------------------------------------------
  void Initialize(const std::string& appId) override;
  std::unique_ptr<NetworkAd> CreateBanner(AdEvents events) override;
  std::unique_ptr<NetworkAd> CreateInterstitial(AdEvents events) override;
  std::unique_ptr<NetworkAd> RewardBasedVideo(AdEvents events) override;
  std::unique_ptr<NetworkAd> CreateNativeLoader(AdEvents events) override;

  // ---- Audience Network ----------------------------------------------------------------------
  void Initialize() override;
  std::unique_ptr<NetworkAd> CreateInterstitialAd(AdEvents events) override;
  std::unique_ptr<NetworkAd> CreateRewardedVideoAd(AdEvents events) override;
  std::unique_ptr<NetworkAd> CreateAdView(AdEvents events) override;

  // ---- Unity Ads -----------------------------------------------------------------------------
  void AddListener(UnityAdsListener& listener) override;
  void RemoveListener(UnityAdsListener& listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;

 private:
  class Handle;
  struct Ad {
    AdNetwork network;
    AdFormat format;
    AdEvents events;
    std::string unit;
    bool loaded = false;
    bool showing = false;
    double endsAt = 0;
  };
  struct Slot {
    FormatSettings settings;
    Counters counters;
    size_t fillIndex = 0;
    std::string state = "none";
  };
  // Firing changes the network's own state, on the main thread, and gives what its listeners
  // are told, on the simulator's thread (nothing, if it returns an empty function).
  using Fire = std::function<std::function<void()>()>;
  struct Event {
    double due;
    std::uint64_t order;
    int ad;
    Fire fire;
  };

  int Create(AdNetwork network, AdFormat format, AdEvents events);
  std::unique_ptr<NetworkAd> MakeHandle(AdNetwork network, AdFormat format, AdEvents events);
  void Load(int id, const std::string& unit);
  void ShowAd(int id);
  void Destroy(int id);
  void HideAd(int id);
  void Schedule(double delay, int id, Fire fire);
  // The end of a show: pays a rewarded video that plays to its end, then closes.
  void ScheduleEnd(int id, double delay, Outcome outcome);
  void Cancel(int id);
  Slot& SlotOf(AdNetwork network, AdFormat format);
  const Slot& SlotOf(AdNetwork network, AdFormat format) const;
  Slot& SlotOf(const Ad& ad) { return SlotOf(ad.network, ad.format); }
  Ad* Find(int id);
  // The ad of an event that fires (or of a show that ends): always there, see the definition.
  Ad& Scheduled(int id);
  double Now() const { return unscaledNow_(); }
  // Unity Ads: the listener events, raised on the simulator's thread.
  std::function<void()> ToListeners(std::function<void(UnityAdsListener&)> event) const;
  Fire Deliver(std::function<void()> event) const;

  std::function<double()> unscaledNow_;
  std::map<std::pair<AdNetwork, AdFormat>, Slot> slots_;
  std::map<AdNetwork, bool> initFailure_;
  std::map<std::pair<AdNetwork, AdFormat>, int> latest_;  // the newest ad object of each slot
  int shownBanner_ = -1;
  std::map<int, Ad> ads_;
  std::map<std::string, int, std::less<>> placements_;  // Unity Ads placement -> its ad
  std::vector<UnityAdsListener*> listeners_;
  std::vector<Event> schedule_;
  std::uint64_t nextOrder_ = 0;
  int nextId_ = 0;
  NetworkThread thread_;
};

}  // namespace ads
