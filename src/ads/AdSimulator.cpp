/*
 * Plays all three ad networks in one object, driven by a clock that the caller supplies. Ads live
 * in a table by id, while settings, counters and a state text are kept in one slot per network and
 * format. Loading and showing put timed events on a schedule. Pump fires the due ones in order:
 * each updates the simulator's state first and returns the listener call to make, and the calls
 * are then run as one batch by the simulator's thread object. Google and Facebook ads report
 * through their own handlers, Unity ads through the shared listeners.
 */
#include "ads/AdSimulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/AdsID.h"
#include "platform/FloatText.h"
#include "platform/Log.h"

namespace ads {

namespace {

constexpr double kRewardAmount = 10;
constexpr const char* kRewardType = "coins";
constexpr const char* kInitFailure = "Initialization failed";

// Positional values: headline, advertiser, call to action, icon, AdChoices picture.
const NativeAdContent kNativeAd{"Simulated advertisement", "tumblor ad simulator", "Open", "NativeIcon", "AdChoices"};

// Zero passes, while "-1" is refused like text that is no number.
std::optional<double> Number(std::string_view text) {
  auto value = platform::ParseNumber<double>(text);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// "1,0,1" becomes {true, false, true}. Empty text and a trailing comma both produce an empty entry
// and are refused, so an accepted sequence has at least one element; Load relies on that when it
// divides by the size.
std::optional<std::vector<bool>> FillSequence(std::string_view text) {
  if (text == "always" || text == "true") return std::vector<bool>{true};
  if (text == "never" || text == "false") return std::vector<bool>{false};
  std::vector<bool> fill;
  // The bound is <= so that the empty entry after a final comma is still seen and refused. For
  // "1,0,1" start runs 0, 2, 4 and ends at 6, past the size of 5.
  for (size_t start = 0; start <= text.size();) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string_view entry = text.substr(start, comma - start);
    if (entry != "1" && entry != "0") return std::nullopt;
    fill.push_back(entry == "1");
    start = comma + 1;
  }
  return fill;
}

std::optional<AdSimulator::Outcome> OutcomeNamed(std::string_view text) {
  if (text == "rewarded" || text == "finished") return AdSimulator::Outcome::Completed;
  if (text == "closedEarly" || text == "skipped") return AdSimulator::Outcome::ClosedEarly;
  if (text == "failed") return AdSimulator::Outcome::Failed;
  return std::nullopt;
}

// Gives Set the plain text it parses: the string "never" loses its quotes, while 0.5 and true
// become "0.5" and "true".
std::string JsonText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

}  // namespace

// ---- The ad objects the adapters hold -------------------------------------------------------

class AdSimulator::Handle final : public NetworkAd {
 public:
  // Holds the simulator weakly, so a handle may outlive it: calls then do nothing, IsLoaded is
  // false and Height is 0.
  Handle(std::weak_ptr<AdSimulator> simulator, int id) : simulator_(std::move(simulator)), id_(id) {}
  // Dropping an ad object unregisters its listeners: nothing of it arrives afterwards.
  ~Handle() override { Destroy(); }

  void Load(const std::string& unitId) override {
    if (auto simulator = simulator_.lock()) simulator->Load(id_, unitId);
  }
  bool IsLoaded() const override {
    auto simulator = simulator_.lock();
    const Ad* ad = simulator ? simulator->Find(id_) : nullptr;
    return ad && ad->loaded;
  }
  void Show() override {
    if (auto simulator = simulator_.lock()) simulator->ShowAd(id_);
  }
  void Hide() override {
    if (auto simulator = simulator_.lock()) simulator->HideAd(id_);
  }
  void Destroy() override {
    if (auto simulator = simulator_.lock()) simulator->Destroy(id_);
  }
  float Height() const override {
    auto simulator = simulator_.lock();
    const Ad* ad = simulator ? simulator->Find(id_) : nullptr;
    // This is the configured height, whether or not the banner is loaded or shown.
    return ad ? simulator->Settings(ad->network, ad->format).bannerHeight : 0;
  }
  void RegisterViews(int /*viewCount*/) override {
    auto simulator = simulator_.lock();
    if (!simulator || !simulator->Find(id_)) return;
    // A native ad never goes through ShowAd; registering its views is what counts as its show.
    ++simulator->SlotOf(AdNetwork::Google, AdFormat::Native).counters.shows;
  }

 private:
  std::weak_ptr<AdSimulator> simulator_;
  int id_;
};

AdSimulator::AdSimulator(std::function<double()> unscaledNow) : unscaledNow_(std::move(unscaledNow)) {}

AdSimulator::~AdSimulator() = default;

// ---- Settings -------------------------------------------------------------------------------

std::string AdSimulator::Set(AdNetwork network, std::optional<AdFormat> format, std::string_view key,
                             std::string_view value) {
  // This setting belongs to the whole network, so it is stored apart from the slots and the format
  // is ignored.
  if (key == "initFailure") {
    if (value != "true" && value != "false") return "initFailure takes true or false";
    initFailure_[network] = value == "true";
    return "";
  }
  // The value is parsed once into a change that is applied only after every check has passed, so a
  // refused setting alters no slot.
  std::function<void(FormatSettings&)> change;
  if (key == "fill") {
    auto fill = FillSequence(value);
    if (!fill) return "fill takes always, never or a sequence such as 1,0,1";
    change = [fill = *fill](FormatSettings& settings) { settings.fill = fill; };
  } else if (key == "loadDelay" || key == "showLength" || key == "bannerHeight") {
    auto number = Number(value);
    if (!number) return std::string(key) + " takes a number of at least 0";
    if (key == "loadDelay") change = [n = *number](FormatSettings& settings) { settings.loadDelay = n; };
    if (key == "showLength") change = [n = *number](FormatSettings& settings) { settings.showLength = n; };
    if (key == "bannerHeight")
      change = [n = static_cast<float>(*number)](FormatSettings& settings) { settings.bannerHeight = n; };
  } else if (key == "failure") {
    change = [text = std::string(value)](FormatSettings& settings) { settings.failure = text; };
  } else if (key == "outcome") {
    auto outcome = OutcomeNamed(value);
    if (!outcome) return "outcome takes rewarded, finished, closedEarly, skipped or failed";
    change = [outcome = *outcome](FormatSettings& settings) { settings.outcome = outcome; };
  } else {
    return "unknown setting '" + std::string(key) + "'";
  }
  if (format && !Serves(network, *format))
    return std::string(NameOf(network)) + " has no " + std::string(NameOf(*format)) + " ads";
  // Without a format the change reaches each format the network serves; for Facebook that is three
  // slots, native being left out.
  for (AdFormat each : kAdFormats)
    if (Serves(network, each) && (!format || *format == each)) change(SlotOf(network, each).settings);
  return "";
}

// Returns an empty string on success and otherwise the first problem met. Settings applied before
// that problem stay in force.
std::string AdSimulator::Apply(const nlohmann::json& settings) {
  if (!settings.is_object()) return "the ad simulation settings must be a JSON object";
  for (const auto& [networkName, formats] : settings.items()) {
    auto network = NetworkNamed(networkName);
    if (!network || !formats.is_object()) return "unknown ad network '" + networkName + "'";
    for (const auto& [formatName, keys] : formats.items()) {
      // This key sits beside the formats in a network's object and holds a plain value, so it must
      // be handled before the format lookup.
      if (formatName == "initFailure") {
        if (auto problem = Set(*network, std::nullopt, formatName, JsonText(keys)); !problem.empty()) return problem;
        continue;
      }
      auto format = FormatNamed(formatName);
      // "all" names no format, and Set takes the missing format as every one. The JSON library
      // iterates keys in sorted order, so "all" is applied before "banner" and the rest, and a
      // named format overrides it wherever it was written.
      if ((!format && formatName != "all") || !keys.is_object())
        return networkName + ": unknown ad format '" + formatName + "'";
      for (const auto& [key, value] : keys.items())
        if (auto problem = Set(*network, format, key, JsonText(value)); !problem.empty())
          return networkName + " " + formatName + ": " + problem;
    }
  }
  return "";
}

const AdSimulator::FormatSettings& AdSimulator::Settings(AdNetwork network, AdFormat format) const {
  return SlotOf(network, format).settings;
}

// A slot nothing has changed yet reads as a new one would, without being made.
const AdSimulator::Slot& AdSimulator::SlotOf(AdNetwork network, AdFormat format) const {
  static const Slot kUntouched;
  auto found = slots_.find({network, format});
  return found == slots_.end() ? kUntouched : found->second;
}

// Every request fills by default, the banner included: the layout keeps its room.
AdSimulator::Slot& AdSimulator::SlotOf(AdNetwork network, AdFormat format) {
  // An existing slot is returned unchanged, so settings, counters and the position in the fill
  // sequence outlast the individual ads.
  return slots_.try_emplace({network, format}).first->second;
}

// ---- Time -----------------------------------------------------------------------------------

void AdSimulator::Schedule(double delay, int id, Fire fire) {
  // The running order number separates events that fall due at the same moment; Pump fires those
  // in the order they were scheduled.
  schedule_.push_back({Now() + delay, nextOrder_++, id, std::move(fire)});
}

void AdSimulator::Cancel(int id) {
  std::erase_if(schedule_, [id](const Event& event) { return event.ad == id; });
}

// Infinity means that nothing is scheduled, and an overdue event gives 0, not a negative wait.
double AdSimulator::SecondsToNextEvent() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Event& event : schedule_) soonest = std::min(soonest, event.due);
  return std::isinf(soonest) ? soonest : std::max(0.0, soonest - Now());
}

void AdSimulator::Pump() {
  // Read once, so the limit does not move while events fire. An event scheduled during this pump
  // joins it only if it is due by this time.
  const double now = Now();
  std::vector<std::function<void()>> batch;
  for (;;) {
    // The search starts afresh each round because firing an event can add others to the schedule,
    // as the end of a Unity ad does by loading again.
    auto next = std::min_element(schedule_.begin(), schedule_.end(), [](const Event& a, const Event& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == schedule_.end() || next->due > now) break;
    // The action is moved out and its entry erased before it runs, since running it may grow the
    // schedule and invalidate the iterator.
    Fire fire = std::move(next->fire);
    schedule_.erase(next);
    // An event without a handler yields an empty function; its state change has happened, but
    // there is nothing to deliver.
    if (auto deliver = fire()) batch.push_back(std::move(deliver));
  }
  thread_.Run(std::move(batch));
}

// For events that change no simulator state: firing merely returns the handler, which may be
// unset.
AdSimulator::Fire AdSimulator::Deliver(std::function<void()> event) const {
  return [event = std::move(event)] { return event; };
}

// Unity events belong to the network and not to one ad, so every registered listener is called, in
// order of registration.
std::function<void()> AdSimulator::ToListeners(std::function<void(UnityAdsListener&)> event) const {
  return [listeners = listeners_, event = std::move(event)] {
    for (UnityAdsListener* listener : listeners) event(*listener);
  };
}

// ---- Ad objects -----------------------------------------------------------------------------

int AdSimulator::Create(AdNetwork network, AdFormat format, AdEvents events) {
  const int id = nextId_++;
  ads_.emplace(id, Ad{network, format, std::move(events), {}});
  // The newest ad of a network and format owns the slot's state text. Older ones still count in
  // the counters, but their loads and destruction leave the text alone.
  latest_[{network, format}] = id;
  SlotOf(network, format).state = "created";
  return id;
}

std::unique_ptr<NetworkAd> AdSimulator::MakeHandle(AdNetwork network, AdFormat format, AdEvents events) {
  // Requires the simulator to be owned by a shared_ptr; otherwise weak_from_this gives an empty
  // pointer and the handle would do nothing.
  return std::make_unique<Handle>(weak_from_this(), Create(network, format, std::move(events)));
}

// Null for an id that is unknown or already destroyed. The pointer is valid only until that ad is
// erased.
AdSimulator::Ad* AdSimulator::Find(int id) {
  auto found = ads_.find(id);
  return found == ads_.end() ? nullptr : &found->second;
}

// Destroy cancels an ad's scheduled events before it erases the ad, so an event never fires
// for an ad that is gone; one that does is a fault in that order, not a state to go on from.
AdSimulator::Ad& AdSimulator::Scheduled(int id) {
  Ad* ad = Find(id);
  if (!ad) platform::Log::Abort("AdSimulator: an event fired for a destroyed ad (Destroy must cancel its events first)");
  return *ad;
}

void AdSimulator::Load(int id, const std::string& unit) {
  Ad* ad = Find(id);
  if (!ad) return;
  Slot& slot = SlotOf(*ad);
  ++slot.counters.loads;
  ad->unit = unit;
  ad->loaded = false;
  if (latest_[{ad->network, ad->format}] == id) slot.state = "loading";
  const auto& fill = slot.settings.fill;
  // The result is settled when the load is requested, so changing the settings later does not
  // affect a load under way. With fill 1,0,1 four loads give yes, no, yes, yes, the fourth
  // starting over at index 0. A failed initialization short-circuits and uses up no entry.
  const bool fills = !initFailure_[ad->network] && fill[slot.fillIndex++ % fill.size()];
  const std::string failure = initFailure_[ad->network] ? kInitFailure : slot.settings.failure;
  // Captures the id and looks the ad and slot up again when it fires, because time passes in
  // between.
  Schedule(slot.settings.loadDelay, id, [this, id, fills, failure]() -> std::function<void()> {
    Ad& ad = Scheduled(id);
    Slot& slot = SlotOf(ad);
    // Asked again at firing time: a newer ad may have been created during the delay.
    const bool latest = latest_[{ad.network, ad.format}] == id;
    if (!fills) {
      ++slot.counters.failures;
      if (latest) slot.state = "failed";
      // Unity ads are created with empty handlers, so their failures go to the listeners.
      if (ad.network == AdNetwork::Unity)
        return ToListeners([failure](UnityAdsListener& listener) { listener.OnUnityAdsDidError(failure); });
      return ad.events.failed ? std::function<void()>([event = ad.events.failed, failure] { event(failure); })
                              : nullptr;
    }
    ad.loaded = true;
    if (latest) slot.state = "loaded";
    if (ad.network == AdNetwork::Unity)
      return ToListeners([unit = ad.unit](UnityAdsListener& listener) { listener.OnUnityAdsReady(unit); });
    if (ad.format == AdFormat::Native)
      return ad.events.nativeLoaded ? std::function<void()>([event = ad.events.nativeLoaded] { event(kNativeAd); })
                                    : nullptr;
    return ad.events.loaded;
  });
}

void AdSimulator::ShowAd(int id) {
  Ad* ad = Find(id);
  if (!ad || !ad->loaded) return;  // as the networks do: nothing loaded, nothing shown
  Slot& slot = SlotOf(*ad);
  ++slot.counters.shows;
  // A show uses up the load: a second one is ignored until another load succeeds.
  ad->loaded = false;
  if (ad->format == AdFormat::Banner) {
    slot.state = "shown";
    // A banner has no end event. It counts as shown until it is hidden or destroyed, or another
    // banner takes its place.
    shownBanner_ = id;
    return;
  }
  slot.state = "showing";
  ad->showing = true;
  const FormatSettings& settings = slot.settings;
  if (settings.outcome == Outcome::Failed) {
    // A failed show skips the opening, start and impression events and only ends, at once.
    ScheduleEnd(id, 0, Outcome::Failed);
    return;
  }
  const AdEvents& events = ad->events;
  if (ad->network == AdNetwork::Unity) {
    Schedule(0, id, [this, unit = ad->unit] {
      return ToListeners([unit](UnityAdsListener& listener) { listener.OnUnityAdsDidStart(unit); });
    });
  } else if (ad->network == AdNetwork::Facebook) {
    // Audience Network pays a rewarded video at its impression.
    Schedule(0, id, [this, id, impression = events.impression]() -> std::function<void()> {
      // The reward is counted here and not at the end, so a Facebook video closed early has still
      // paid, provided its impression fired.
      Ad& shown = Scheduled(id);
      if (shown.format == AdFormat::Rewarded) ++SlotOf(shown).counters.rewards;
      return impression;
    });
  } else {
    Schedule(0, id, Deliver(events.opening));
    // Scheduled after the opening with no delay of its own, so the two arrive in that order.
    if (ad->format == AdFormat::Rewarded) Schedule(0, id, Deliver(events.started));
  }
  const bool early = settings.outcome == Outcome::ClosedEarly;
  // An early close comes halfway: a showLength of 4 ends the ad after 2 seconds.
  ScheduleEnd(id, early ? settings.showLength / 2 : settings.showLength, settings.outcome);
}

// The ad must exist, or Scheduled aborts. The end time is stored as well, so that ShowingAd can
// report the seconds left.
void AdSimulator::ScheduleEnd(int id, double delay, Outcome outcome) {
  Ad& ad = Scheduled(id);
  ad.endsAt = Now() + delay;
  Schedule(delay, id, [this, id, outcome]() -> std::function<void()> {
    Ad& ad = Scheduled(id);
    Slot& slot = SlotOf(ad);
    ad.showing = false;
    ++slot.counters.closes;
    slot.state = "closed";
    // Used for Google and Unity only; Facebook's reward was already counted at the impression.
    const bool pays = outcome == Outcome::Completed && ad.format == AdFormat::Rewarded;
    if (ad.network == AdNetwork::Unity) {
      if (pays) ++slot.counters.rewards;
      const ShowResult result = outcome == Outcome::Completed     ? ShowResult::Finished
                                : outcome == Outcome::ClosedEarly ? ShowResult::Skipped
                                                                  : ShowResult::Failed;
      // Runs after the state is set to "closed", so the slot moves straight on to "loading" and
      // the placement becomes ready again after loadDelay.
      Load(id, ad.unit);  // Unity Ads keeps its placements loaded by itself
      return ToListeners([unit = ad.unit, result](UnityAdsListener& listener) {
        listener.OnUnityAdsDidFinish(unit, result);
      });
    }
    if (ad.network == AdNetwork::Google && pays) {
      ++slot.counters.rewards;
      // Both calls share one delivery, so the reward reaches the adapter before the close. In the
      // opposite order the rewarded adapter would answer its callback with false.
      return [rewarded = ad.events.rewarded, closed = ad.events.closed] {
        if (rewarded) rewarded(kRewardAmount, kRewardType);
        if (closed) closed();
      };
    }
    // Reached by Facebook ads, and by Google ads that earn nothing: the close is the whole report.
    return ad.events.closed;
  });
}

void AdSimulator::HideAd(int id) {
  // Only the banner on show is affected; -1 stands for none. The hidden ad has used up its load,
  // so it needs another before it can be shown again.
  if (shownBanner_ == id) shownBanner_ = -1;
}

void AdSimulator::Destroy(int id) {
  Ad* ad = Find(id);
  // An unknown id is ignored, which lets a handle be destroyed explicitly and then again by its
  // destructor.
  if (!ad) return;
  Cancel(id);
  HideAd(id);
  // An adapter that assigns a new ad over its old one creates the new one first, so the late
  // destruction of the old one must not overwrite the new one's state.
  if (latest_[{ad->network, ad->format}] == id) SlotOf(*ad).state = "destroyed";
  ads_.erase(id);
}

// Reports the first ad found in progress. Banners never set the showing flag and so are not found
// here.
std::optional<AdSimulator::Showing> AdSimulator::ShowingAd() const {
  for (const auto& [id, ad] : ads_)
    if (ad.showing) return Showing{ad.network, ad.format, std::max(0.0, ad.endsAt - Now())};
  return std::nullopt;
}

void AdSimulator::CloseShowingAd() {
  for (auto& [id, ad] : ads_) {
    if (!ad.showing) continue;
    // Drops the regular end, which would otherwise close the ad twice, together with any opening,
    // start or impression not yet fired. The new end is due at once but takes effect at the next
    // Pump.
    Cancel(id);
    ScheduleEnd(id, 0, Outcome::ClosedEarly);
    return;
  }
}

std::optional<float> AdSimulator::ShownBannerHeight() const {
  // With no banner on show the id is -1, which finds nothing.
  auto found = ads_.find(shownBanner_);
  if (found == ads_.end()) return std::nullopt;
  return Settings(found->second.network, found->second.format).bannerHeight;
}

const AdSimulator::Counters& AdSimulator::CountersOf(AdNetwork network, AdFormat format) const {
  return SlotOf(network, format).counters;
}

// Slots that were never used are listed too, with zero counters. The table has ten entries: four
// for Google and three each for Facebook and Unity.
nlohmann::json AdSimulator::ToJson() const {
  nlohmann::json json = nlohmann::json::object();
  for (AdNetwork network : kAdNetworks)
    for (AdFormat format : kAdFormats) {
      if (!Serves(network, format)) continue;
      const Slot& slot = SlotOf(network, format);
      json[std::string(NameOf(network))][std::string(NameOf(format))] = {
          {"state", slot.state},          {"loads", slot.counters.loads}, {"failures", slot.counters.failures},
          {"shows", slot.counters.shows}, {"rewards", slot.counters.rewards}, {"closes", slot.counters.closes}};
    }
  return json;
}

// ---- The networks' entry points ---------------------------------------------------------------

void AdSimulator::Initialize(const std::string& /*appId*/) {}
std::unique_ptr<NetworkAd> AdSimulator::CreateBanner(AdEvents events) {
  return MakeHandle(AdNetwork::Google, AdFormat::Banner, std::move(events));
}
std::unique_ptr<NetworkAd> AdSimulator::CreateInterstitial(AdEvents events) {
  return MakeHandle(AdNetwork::Google, AdFormat::Interstitial, std::move(events));
}
std::unique_ptr<NetworkAd> AdSimulator::RewardBasedVideo(AdEvents events) {
  return MakeHandle(AdNetwork::Google, AdFormat::Rewarded, std::move(events));
}
std::unique_ptr<NetworkAd> AdSimulator::CreateNativeLoader(AdEvents events) {
  return MakeHandle(AdNetwork::Google, AdFormat::Native, std::move(events));
}

void AdSimulator::Initialize() {}
std::unique_ptr<NetworkAd> AdSimulator::CreateInterstitialAd(AdEvents events) {
  return MakeHandle(AdNetwork::Facebook, AdFormat::Interstitial, std::move(events));
}
std::unique_ptr<NetworkAd> AdSimulator::CreateRewardedVideoAd(AdEvents events) {
  return MakeHandle(AdNetwork::Facebook, AdFormat::Rewarded, std::move(events));
}
std::unique_ptr<NetworkAd> AdSimulator::CreateAdView(AdEvents events) {
  return MakeHandle(AdNetwork::Facebook, AdFormat::Banner, std::move(events));
}

void AdSimulator::AddListener(UnityAdsListener& listener) { listeners_.push_back(&listener); }
// Removing a listener that was never added does nothing.
void AdSimulator::RemoveListener(UnityAdsListener& listener) { std::erase(listeners_, &listener); }

// Unity Ads loads every placement of the game at start-up and keeps them loaded.
void AdSimulator::Initialize(const std::string& /*gameId*/, bool /*testMode*/) {
  // No placement is created in this case, so IsReady stays false for all of them. The error is
  // scheduled under -1 because there is no ad to attach it to.
  if (initFailure_[AdNetwork::Unity]) {
    Schedule(0, -1, [this] {
      return ToListeners([](UnityAdsListener& listener) { listener.OnUnityAdsDidError(kInitFailure); });
    });
    return;
  }
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    auto placement = AdsID::Read([format] { return AdsID::UnitId(AdNetwork::Unity, format); }, "UnityAds");
    // Skips a format with no configured id, and an id already taken. If banner and interstitial
    // share one id, it stays a banner; a second initialization adds no duplicates.
    if (!placement || placements_.count(*placement)) continue;
    const int id = Create(AdNetwork::Unity, format, {});
    placements_[*placement] = id;
    Load(id, *placement);
  }
}

bool AdSimulator::IsReady(const std::string& placementId) const {
  auto found = placements_.find(placementId);
  // An unknown placement is simply not ready. The at() lookup relies on a placement's ad staying
  // in the table once created.
  return found != placements_.end() && ads_.at(found->second).loaded;
}

void AdSimulator::Show(const std::string& placementId) {
  // Unknown placements are ignored here, and ShowAd ignores those that are not loaded.
  if (auto found = placements_.find(placementId); found != placements_.end()) ShowAd(found->second);
}

}  // namespace ads
