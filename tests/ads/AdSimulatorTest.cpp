// The simulated networks' own settings and timing; what the adapters make of their events is
// tested in AdAdaptersTest.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdSimulator.h"

using namespace ads;

namespace {

// A simulator on a clock the test moves, and one interstitial whose events it records.
struct Bench {
  double now = 0;
  // The clock and the recorders hold this Bench's address, so a Bench has to stay where it was
  // built; a moved one would go on reading the old object's time.
  std::shared_ptr<AdSimulator> sim = std::make_shared<AdSimulator>([this] { return now; });
  std::vector<std::string> events;
  // Declared last and so destroyed first, while the events its handlers write to and the simulator
  // that made it still exist.
  std::unique_ptr<NetworkAd> ad;

  Bench() {
    AdEvents record;
    record.loaded = [this] { events.push_back("loaded"); };
    record.failed = [this](const std::string& message) { events.push_back("failed: " + message); };
    record.closed = [this] { events.push_back("closed"); };
    ad = sim->CreateInterstitial(std::move(record));
  }
  // The clock moves before the pump, since Pump acts on what is due at the current time. The tests
  // read the recorded events straight after this without a lock, so they rely on delivery being
  // finished when Pump returns.
  void Advance(double seconds) {
    now += seconds;
    sim->Pump();
  }
};

}  // namespace

TEST(AdSimulator, SettingsRefuseWhatTheyCannotTake) {
  struct Case {
    const char* name;
    AdNetwork network;
    // nullopt addresses the network as a whole instead of one of its formats, as the start-up
    // setting does.
    std::optional<AdFormat> format;
    const char* key;
    const char* value;
    bool accepted;
  };
  const Case cases[] = {
      {"fill sequence", AdNetwork::Google, AdFormat::Rewarded, "fill", "1,0,1", true},
      {"fill word", AdNetwork::Unity, std::nullopt, "fill", "never", true},
      {"fill with a stray entry", AdNetwork::Google, AdFormat::Rewarded, "fill", "1,2", false},
      {"fill with an empty entry", AdNetwork::Google, AdFormat::Rewarded, "fill", "1,,0", false},
      {"negative delay", AdNetwork::Google, AdFormat::Banner, "loadDelay", "-1", false},
      {"delay with a unit", AdNetwork::Google, AdFormat::Banner, "loadDelay", "2s", false},
      {"unknown outcome", AdNetwork::Facebook, AdFormat::Rewarded, "outcome", "paid", false},
      {"unknown key", AdNetwork::Facebook, AdFormat::Rewarded, "colour", "red", false},
      {"format the network does not serve", AdNetwork::Unity, AdFormat::Native, "fill", "always", false},
      {"start-up failure", AdNetwork::Facebook, std::nullopt, "initFailure", "true", true},
      {"start-up failure not a flag", AdNetwork::Facebook, std::nullopt, "initFailure", "yes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdSimulator sim([] { return 0.0; });
    // Set returns an empty string when it takes the value and a message when it refuses. Each case
    // has a simulator of its own, so an accepted setting cannot influence the next case.
    EXPECT_EQ(sim.Set(c.network, c.format, c.key, c.value).empty(), c.accepted);
  }
}

TEST(AdSimulator, JsonSettingsReachEachNamedFormatOrAllOfANetwork) {
  AdSimulator sim([] { return 0.0; });
  // Apply follows the same convention as Set: an empty string means that everything was taken.
  ASSERT_EQ(sim.Apply(nlohmann::json::parse(R"({
    "google": {"rewarded": {"fill": "0,1", "loadDelay": 2}},
    "unity": {"all": {"showLength": 7}}})")),
            "");
  EXPECT_EQ(sim.Settings(AdNetwork::Google, AdFormat::Rewarded).fill, (std::vector<bool>{false, true}));
  EXPECT_EQ(sim.Settings(AdNetwork::Google, AdFormat::Rewarded).loadDelay, 2);
  // A format the JSON does not name keeps its default, here a load delay of half a second.
  EXPECT_EQ(sim.Settings(AdNetwork::Google, AdFormat::Interstitial).loadDelay, 0.5);
  // "all" has to reach the three formats Unity serves; Native is not among them, as the refused
  // case in the test above shows.
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_EQ(sim.Settings(AdNetwork::Unity, format).showLength, 7);
  EXPECT_NE(sim.Apply(nlohmann::json::parse(R"({"google": {"video": {}}})")), "");
  EXPECT_NE(sim.Apply(nlohmann::json::parse(R"({"other": {}})")), "");
  EXPECT_NE(sim.Apply(nlohmann::json::parse(R"({"google": {"rewarded": {"fill": "sometimes"}}})")), "");
}

TEST(AdSimulator, LoadsFollowTheFillSequenceAfterTheirDelay) {
  Bench bench;
  ASSERT_EQ(bench.sim->Set(AdNetwork::Google, AdFormat::Interstitial, "fill", "1,0"), "");
  ASSERT_EQ(bench.sim->Set(AdNetwork::Google, AdFormat::Interstitial, "failure", "Try later"), "");
  // Each load is due 0.5 s after its request, so it is still pending at 0.4 and answered at 0.5.
  // The third load has run past the two entries of "1,0" and starts again at the first, which
  // fills. In the second and third round the check at 0.4 also shows that a new Load gives up what
  // an earlier one had loaded.
  for (int i = 0; i < 3; ++i) {
    bench.ad->Load("unit");
    bench.Advance(0.4);
    EXPECT_FALSE(bench.ad->IsLoaded());
    bench.Advance(0.1);
  }
  EXPECT_EQ(bench.events, (std::vector<std::string>{"loaded", "failed: Try later", "loaded"}));
  const auto& counters = bench.sim->CountersOf(AdNetwork::Google, AdFormat::Interstitial);
  EXPECT_EQ(counters.loads, 3);
  EXPECT_EQ(counters.failures, 1);
}

TEST(AdSimulator, EventsArriveOnTheNetworksThreadAndNotAfterTheAdIsDropped) {
  Bench bench;
  std::optional<std::thread::id> loadedOn;
  AdEvents events;
  events.loaded = [&] { loadedOn = std::this_thread::get_id(); };
  auto other = bench.sim->CreateInterstitial(std::move(events));
  other->Load("unit");
  bench.ad->Load("unit");
  // The load is already under way when the ad goes. Its time passes in the Advance below, and
  // nothing may reach the handlers of the dropped ad, while the other ad's event still arrives.
  bench.ad.reset();
  bench.Advance(1);
  ASSERT_TRUE(loadedOn);
  EXPECT_NE(*loadedOn, std::this_thread::get_id());
  EXPECT_TRUE(bench.events.empty());
}

TEST(AdSimulator, ClosingTheShownAdEarlyEndsItAtOncePayingNothing) {
  double now = 0;
  auto sim = std::make_shared<AdSimulator>([&now] { return now; });
  std::vector<std::string> events;
  // No loaded or failed handler is set, so this also exercises events that nobody listens to.
  AdEvents record;
  record.rewarded = [&](double, const std::string&) { events.push_back("rewarded"); };
  record.closed = [&] { events.push_back("closed"); };
  auto video = sim->RewardBasedVideo(std::move(record));
  video->Load("unit");
  now = 1;
  sim->Pump();
  video->Show();
  now = 2;
  sim->Pump();
  ASSERT_TRUE(sim->ShowingAd());
  // Shown at 1 and looked at at 2, with 4 seconds left: the video runs 5 seconds and would have
  // ended at 6. Closing it now comes well before the end that would have paid.
  EXPECT_EQ(sim->ShowingAd()->secondsLeft, 4);
  sim->CloseShowingAd();
  // The clock has not moved since the close, so the closed event is due at once and does not wait
  // for the video's remaining time.
  sim->Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(sim->ShowingAd());
  EXPECT_EQ(sim->CountersOf(AdNetwork::Google, AdFormat::Rewarded).rewards, 0);
}
