/*
 * Drives AdsManager's static operations through whole ad requests, with FakeGoogleNetwork raising
 * the events a real SDK would. An event waits in a queue until the next frame, so the usual order
 * is load event, frame, request, end event, frame, and then checks on callbacks, show counts, the
 * loading cover and the log. Callbacks wait in hook lists kept per network and reached through
 * Class(). Interstitial requests first pass the cap rules of the shared AdsID; the AdsCap tests
 * exercise these, while the AdsFacade fixture lifts them. A Context must exist before the fake,
 * the configuration and the manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeGoogleNetwork.h"
#include "ShippedAssets.h"
#include "UncappedInterstitials.h"
#include "ads/AD_FacebookAds.h"
#include "ads/AD_GoogleAdsManager.h"
#include "ads/AD_GoogleBannerAds.h"
#include "ads/AD_GoogleInterstitialAds.h"
#include "ads/AD_GoogleRewardedAds.h"
#include "ads/AD_UnityAds.h"
#include "ads/AdRequestCounts.h"
#include "ads/AdsID.h"
#include "ads/AdsManager.h"
#include "ads/AdsSafeArea.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

using namespace ads;
using platform::Context;
using platform::GameObject;
using tumblor::testing::ShippedAssets;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so 8 frames are exactly the cover's 2 seconds

// Keeps the texts in log order, so comparing with a list checks wording, order and number at once.
std::vector<std::string> ErrorsOf(Context& ctx) {
  std::vector<std::string> errors;
  for (auto& line : ctx.GetLog().Lines())
    if (line.level == platform::Log::Level::Error) errors.push_back(line.text);
  return errors;
}

int LinesStartingWith(Context& ctx, const std::string& prefix) {
  int n = 0;
  // rfind with position 0 can match only at the start of the text, which makes it a starts-with
  // test that doesn't scan the rest.
  for (auto& line : ctx.GetLog().Lines()) n += line.text.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

// A scene with the shipped configuration (test mode), the fake Google network plugged into the
// start-up, and an ad manager with its loading cover, started by one frame.
class AdsFacade : public ::testing::Test {
 protected:
  // The order matters. UncapInterstitials leaves a shared configuration behind even where none was
  // loaded, and LoadAsset keeps an existing one, so the asset has to be loaded first. The cover is
  // hidden and handed to the manager before the frame that starts it.
  void SetUp() override {
    AdsID::LoadAsset(ctx);
    tumblor::testing::UncapInterstitials(ctx);
    cover = &ctx.CreateObject("AdLoading", &ctx.SceneRoot());
    cover->SetActive(false);
    managerObject = &ctx.CreateObject("Ads", &ctx.SceneRoot());
    manager = &managerObject->AddComponent<AdsManager>();
    manager->adLoaded = cover;
    // This frame runs the manager's start-up, which reads the identifiers and creates the Google
    // adapters; requests made earlier would find none.
    ctx.RunFrame(kFrame);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.RunFrame(kFrame);
  }

  // A rewarded callback that records "<name>:true" or "<name>:false".
  std::function<void(bool)> Rewarded(std::string name) {
    // Copies the name, since the callback runs frames later, and writes to the fixture's calls, so
    // the order across several callbacks can be checked too.
    return [this, name](bool earned) { calls.push_back(name + (earned ? ":true" : ":false")); };
  }
  std::function<void()> Closed(std::string name) {
    return [this, name] { calls.push_back(name); };
  }

  Context ctx{ShippedAssets()};
  FakeGoogleNetwork google;  // made after the context, so it plugs into this run
  // Both objects are made by ctx, and these are plain pointers to them. A test that destroys one
  // doesn't use its pointer again.
  GameObject* cover = nullptr;
  GameObject* managerObject = nullptr;
  AdsManager* manager = nullptr;
  std::vector<std::string> calls;
};

// ---- Rewarded flow ----------------------------------------------------------------------------

TEST_F(AdsFacade, OnlyTheLastOfTwoRewardedCallbacksIsEverCalled) {
  google.RewardedLoaded();
  Frames(1);
  AdsManager::Rewarded_Google(Rewarded("a"));
  // The first request used up the loaded ad, so this one shows nothing and the count stays at 1.
  // Its callback takes the place of "a" and hears the reward; the close that follows finds no
  // callback left.
  AdsManager::Rewarded_Google(Rewarded("b"));
  google.RewardEarned();
  google.RewardedClosed();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:true"}));
  EXPECT_EQ(google.rewardedShows, 1);
}

TEST_F(AdsFacade, RewardedCallbackHearsTheFirstOutcomeOnce) {
  struct Case {
    const char* name;
    std::vector<void (FakeGoogleNetwork::*)()> events;
    std::vector<std::string> expected;
  };
  // Events of one case are raised together and drained in that order by a single frame. In "close
  // before reward" the close answers false and removes the callback, so the reward after it
  // changes nothing.
  const Case cases[] = {
      {"reward then close", {&FakeGoogleNetwork::RewardEarned, &FakeGoogleNetwork::RewardedClosed}, {"cb:true"}},
      {"close before reward", {&FakeGoogleNetwork::RewardedClosed, &FakeGoogleNetwork::RewardEarned}, {"cb:false"}},
      {"load fails, then a late reward", {&FakeGoogleNetwork::RewardedLoadFailed, &FakeGoogleNetwork::RewardEarned},
       {"cb:false"}},
      {"no event yet", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    AdsManager::Rewarded_Google(Rewarded("cb"));
    for (auto event : c.events) (google.*event)();
    Frames(1);
    EXPECT_EQ(calls, c.expected);
    // Drops a callback that no event has answered, so it can't leak into a case added after this
    // one.
    AdsManager::DoneReward();
  }
}

TEST_F(AdsFacade, DroppedRewardedCallbackIsNeverCalled) {
  // The two operations must act alike on a pending Google callback. The events are still raised
  // afterwards, to show that they pass without a listener.
  for (auto drop : {&AdsManager::DoneReward, &AdsManager::Reset}) {
    calls.clear();
    AdsManager::Rewarded_Google(Rewarded("cb"));
    drop();
    google.RewardEarned();
    google.RewardedClosed();
    Frames(1);
    EXPECT_TRUE(calls.empty());
  }
}

// Nothing to wait for, so no cover: the player hears at once (RewardedUnavailable).
TEST_F(AdsFacade, RewardedWithNothingLoadedPutsUpNoCoverAndWaitsForTheNextLoad) {
  // Start-up has already asked for an ad, so the test counts from here instead of from zero.
  int loadsBefore = google.rewardedLoads;
  AdsManager::Rewarded_Google(Rewarded("cb"));
  EXPECT_EQ(google.rewardedLoads, loadsBefore + 1);
  EXPECT_EQ(google.rewardedShows, 0);
  EXPECT_FALSE(cover->ActiveSelf());
  // Eight frames make 2 seconds, the full time of a cover. Passing time alone doesn't answer the
  // callback; only an event does.
  Frames(8);
  EXPECT_TRUE(calls.empty());
  google.RewardedLoadFailed();  // the pending callback hears of the failed load, even this late
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"cb:false"}));
}

TEST_F(AdsFacade, SdkEventFromAnotherThreadReachesTheCallbackOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::optional<std::thread::id> calledOn;
  AdsManager::Rewarded_Google([&](bool) { calledOn = std::this_thread::get_id(); });
  std::thread sdk([&] { google.RewardEarned(); });
  // After the join the event has certainly been raised, so the next check proves that it was
  // parked, not that the other thread was slow.
  sdk.join();
  EXPECT_FALSE(calledOn);  // parked until the frame loop drains its queue
  Frames(1);
  ASSERT_TRUE(calledOn);
  EXPECT_EQ(*calledOn, mainThread);
}

// ---- Interstitial flow ------------------------------------------------------------------------

TEST_F(AdsFacade, EveryPendingCloseCallbackIsCalledOnceWhenTheInterstitialCloses) {
  google.InterstitialLoaded();
  Frames(1);
  AdsManager::Interstitial_Google(Closed("first"));
  // Unlike rewarded callbacks, close callbacks add up. This request finds no ad, since the first
  // one took it, but its callback waits for the same close. One close event answers both in order
  // and empties the list, so the second close calls nothing.
  AdsManager::Interstitial_Google(Closed("second"));
  google.InterstitialClosed();
  Frames(1);
  google.InterstitialClosed();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdsFacade, InterstitialWithNothingLoadedFailsQuietlyAndTheNextCallClearsTheFlag) {
  int loadsBefore = google.interstitialLoads;
  // Each request without a loaded ad sets isFailed and starts a new load, hence two more loads
  // after two calls. The flag isn't cleared when an ad loads, but by the next request that can
  // show one.
  AdsManager::Interstitial_Google();
  AdsManager::Interstitial_Google();
  EXPECT_EQ(google.interstitialLoads, loadsBefore + 2);
  EXPECT_TRUE(AD_GoogleInterstitialAds::Class().isFailed);
  google.InterstitialLoaded();
  Frames(1);
  AdsManager::Interstitial_Google();
  EXPECT_FALSE(AD_GoogleInterstitialAds::Class().isFailed);
  EXPECT_EQ(google.interstitialShows, 1);
  EXPECT_TRUE(ErrorsOf(ctx).empty());
}

// The shipped cap: nothing before the first drop, then one interstitial per 120 s. A refused
// request answers its caller at once as "not shown", raises no show and puts up no cover;
// rewarded videos pass whatever the cap.
TEST(AdsCap, InterstitialsWaitForTheFirstDropThenComeAtMostOncePerWindow) {
  Context ctx(ShippedAssets());
  AdsID::LoadAsset(ctx);
  FakeGoogleNetwork google;
  GameObject& cover = ctx.CreateObject("AdLoading", &ctx.SceneRoot());
  cover.SetActive(false);
  ctx.CreateObject("Ads", &ctx.SceneRoot()).AddComponent<AdsManager>().adLoaded = &cover;
  ctx.RunFrame(kFrame);
  int closes = 0;
  // The callback's timing tells the outcome: a refused request runs it before returning, while one
  // let through leaves it parked.
  auto request = [&] { AdsManager::Interstitial_Google([&] { ++closes; }); };

  request();
  EXPECT_EQ(closes, 1);
  // No interstitial is ever loaded in this test, so the fake's show count couldn't tell the two
  // outcomes apart. The log line written on the way to the show does.
  EXPECT_EQ(LinesStartingWith(ctx, "ShowInterstitial"), 0);
  EXPECT_FALSE(cover.ActiveSelf());
  google.RewardedLoaded();
  ctx.RunFrame(kFrame);
  AdsManager::Rewarded_Google([](bool) {});
  EXPECT_EQ(google.rewardedShows, 1);

  AdsManager::PlayerDropped();
  struct Step {
    float after;  // seconds since the previous request
    bool shown;
  };
  // The window runs from the last interstitial let through, not from the last request. After the
  // first, the requests come at 60 s (refused), 119 s (refused) and 121 s (shown), which restarts
  // the clock; then 119 s is refused and exactly 120 s is enough.
  const Step steps[] = {{0, true}, {60, false}, {59, false}, {2, true}, {119, false}, {1, true}};
  int shown = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    // One long frame stands for the whole wait. A step of 0 runs no frame and asks at once.
    if (step.after > 0) ctx.RunFrame(step.after);
    const int closesBefore = closes;
    request();
    shown += step.shown;
    EXPECT_EQ(LinesStartingWith(ctx, "ShowInterstitial"), shown);
    EXPECT_EQ(closes - closesBefore, step.shown ? 0 : 1);
    EXPECT_EQ(AD_GoogleInterstitialAds::Class().CloseInterstitialAds.Count(), step.shown ? 1 : 0);
    // No ad ends here to answer the parked close, so it is removed by hand; otherwise the count
    // would carry over into the next step.
    AD_GoogleInterstitialAds::Class().CloseInterstitialAds.Clear();
  }
  // The request before the first drop and the three refused steps. Refusals count under the
  // network that was asked.
  EXPECT_EQ(AdRequestCounts::Current().google.capped, 4);
}

// Where an interstitial may come: the places the policy names as breaks, once per finished game
// where it says so; a request naming no place (the bare facade operation) answers to the timing
// alone. The timing stays out of the way here. A refused request's close runs at once and its
// line names the place; one let through parks its close until the ad ends.
TEST(AdsCap, OnlyTheBreaksThePolicyNamesShowInterstitials) {
  using enum AdPlace;
  struct Request {
    std::optional<AdPlace> place;
    bool gameEndsFirst;
    std::optional<std::string> refusal;  // the log line; nullopt: let through
  };
  struct Case {
    const char* name;
    std::set<AdPlace> places;
    bool onePerFinishedGame;
    std::vector<Request> requests;
  };
  const std::string noBreak = " : not a break", used = " : one per finished game";
  const std::set<AdPlace> everywhere(kAdPlaces.begin(), kAdPlaces.end());
  // In the first case GameOver is refused until a game ends, then passes once and is refused
  // again. After the next game Records is refused for its place, which doesn't use up the break,
  // so GameOver still passes. The last request names no place and passes although the break is
  // used. The second case shows that the places share one break: GameOver takes it and TapToPlay
  // is refused.
  const Case cases[] = {
      {"the shipped policy: the game over, once per finished game",
       {GameOver},
       true,
       {{TapToPlay, false, "Interstitial refused at TapToPlay" + noBreak},
        {GameOver, false, "Interstitial refused at GameOver" + used},
        {GameOver, true, std::nullopt},
        {GameOver, false, "Interstitial refused at GameOver" + used},
        {Records, true, "Interstitial refused at Records" + noBreak},  // the game's break stays open
        {GameOver, false, std::nullopt},
        {std::nullopt, false, std::nullopt}}},
      {"every place, once per finished game",
       everywhere,
       true,
       {{Records, false, "Interstitial refused at Records" + used},
        {GameOver, true, std::nullopt},
        {TapToPlay, false, "Interstitial refused at TapToPlay" + used},
        {Quests, true, std::nullopt}}},
      {"every place, each time",
       everywhere,
       false,
       {{Records, false, std::nullopt},
        {Wheel, false, std::nullopt},
        {Quests, false, std::nullopt},
        {DailyReward, false, std::nullopt},
        {TapToPlay, false, std::nullopt},
        {GameOver, false, std::nullopt}}},
      {"no place", {}, false, {{GameOver, true, "Interstitial refused at GameOver" + noBreak}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Context per case clears the shared configuration, the break and the parked callbacks.
    // No manager is created: the static operations do their checks and parking without one.
    Context ctx;
    tumblor::testing::UncapInterstitials(ctx);
    // UncapInterstitials has made sure that a configuration exists, so the pointer isn't null. The
    // reference edits the live rules, which the next request reads.
    InterstitialCap::Rules& rules = AdsID::Class()._THIS.Get()->interstitialCap;
    rules.places = c.places;
    rules.onePerFinishedGame = c.onePerFinishedGame;
    auto& parked = AD_GoogleInterstitialAds::Class().CloseInterstitialAds;
    for (size_t i = 0; i < c.requests.size(); ++i) {
      const Request& request = c.requests[i];
      SCOPED_TRACE(i);
      if (request.gameEndsFirst) AdsManager::GameFinished();
      // Nothing empties the list within a case, so closes let through earlier are still in it and
      // only the difference counts.
      const int parkedBefore = parked.Count();
      int closes = 0;
      auto close = [&] { ++closes; };
      if (request.place)
        AdsManager::Interstitial_Google(*request.place, close);
      else
        AdsManager::Interstitial_Google(close);
      // Together these two checks say that a close is either run or parked, never both and never
      // lost.
      EXPECT_EQ(closes, request.refusal ? 1 : 0);
      EXPECT_EQ(parked.Count() - parkedBefore, request.refusal ? 0 : 1);
      if (request.refusal) {
        EXPECT_EQ(ctx.GetLog().Lines().back().text, *request.refusal);
      }
    }
  }
}

// A break the timing refuses is over all the same: the next game's end opens the next one.
TEST(AdsCap, AGameOverTooSoonUsesUpItsBreak) {
  Context ctx(ShippedAssets());
  AdsID::LoadAsset(ctx);
  ctx.CreateObject("Ads", &ctx.SceneRoot()).AddComponent<AdsManager>();
  ctx.RunFrame(kFrame);
  // The shipped policy holds interstitials back until the first drop; without this call the first
  // step would be refused.
  AdsManager::PlayerDropped();
  struct Step {
    float after;  // seconds since the previous request
    bool gameEndsFirst;
    const char* line;  // the refusal; nullptr: let through
  };
  // At 0 s the first game's break is used. At 60 s a new game opens another, but the timing
  // refuses the request and the break is gone. At 130 s the window has passed, yet no new game has
  // ended, so the place rule refuses. At 131 s another game has ended and the request passes.
  const Step steps[] = {{0, true, nullptr},
                        {60, true, "Interstitial capped"},
                        {70, false, "Interstitial refused at GameOver : one per finished game"},
                        {1, true, nullptr}};
  auto& parked = AD_GoogleInterstitialAds::Class().CloseInterstitialAds;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    if (step.after > 0) ctx.RunFrame(step.after);
    if (step.gameEndsFirst) AdsManager::GameFinished();
    const int parkedBefore = parked.Count();
    AdsManager::Interstitial_Google(AdPlace::GameOver, [] {});
    EXPECT_EQ(parked.Count() - parkedBefore, step.line ? 0 : 1);
    if (step.line) {
      EXPECT_EQ(ctx.GetLog().Lines().back().text, step.line);
    }
  }
  // Refusals by timing and by break go into the same counter, one of each here.
  EXPECT_EQ(AdRequestCounts::Current().google.capped, 2);
}

// ---- Loading cover ----------------------------------------------------------------------------

// The first interstitial's failure is on its way to the main thread when a show replaces that
// interstitial: the failure must neither answer the callbacks nor destroy the new one.
TEST_F(AdsFacade, EventOfAReplacedInterstitialIsIgnored) {
  // No frame runs between this event and the request, so the failure is still queued when the
  // request replaces the interstitial it belongs to.
  google.InterstitialLoadFailed();
  AdsManager::Interstitial_Google(Closed("close"));
  Frames(1);
  EXPECT_TRUE(calls.empty());
  // Index 1 is the interstitial adapter in the list built at start-up. The static_cast isn't
  // checked, so a change to that order has to be followed here.
  auto& adapter = static_cast<AD_GoogleInterstitialAds&>(*AD_GoogleAdsManager::Class().adapters.at(1));
  ASSERT_NE(adapter.interstitial, nullptr);
  google.InterstitialLoaded();
  Frames(1);
  // Shows the replacement without adding a callback. The single "close" at the end is therefore
  // the one parked before the stale failure arrived.
  AdsManager::Interstitial_Google();
  google.InterstitialClosed();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

TEST_F(AdsFacade, CoverHidesAfterTwoSecondsOfGameTime) {
  // Four frames use 1 s of the 2. The twenty paused frames add nothing, three more reach 1.75 s
  // with the cover still up, and the last one reaches 2 s and hides it. The second call, made
  // halfway, doesn't extend the time.
  AdsManager::AdsIsLoadRunning();
  EXPECT_TRUE(cover->ActiveSelf());
  Frames(4);
  ctx.GetTime().timeScale = 0;  // a pause stops the cover timer too
  Frames(20);
  EXPECT_TRUE(cover->ActiveSelf());
  ctx.GetTime().timeScale = 1;
  AdsManager::AdsIsLoadRunning();  // overlapping: the first timer still hides it
  Frames(3);
  EXPECT_TRUE(cover->ActiveSelf());
  Frames(1);
  EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(AdsFacade, MissingCoverLogsOneLinePerShowAndAdsStillShow) {
  manager->adLoaded = nullptr;
  google.RewardedLoaded();
  google.InterstitialLoaded();
  Frames(1);
  AdsManager::Rewarded_Google(Rewarded("cb"));
  AdsManager::Interstitial_Google();
  EXPECT_EQ(google.rewardedShows, 1);
  EXPECT_EQ(LinesStartingWith(ctx, "Dummy AdsIsLoadRunning : "), 2);
  // Their ends find no cover to take down, and say nothing of it.
  google.RewardedClosed();
  google.InterstitialClosed();
  Frames(1);
  // Both errors come from the requests, so the two ad ends added none.
  EXPECT_EQ(ErrorsOf(ctx).size(), 2u);
  // Without a cover no timer is started, so no routine is left waiting.
  EXPECT_EQ(ctx.Routines().Running(), 0);
}

// The cover goes in the frame the ad's end reaches the game, long before its timer; the timer
// of that cover then leaves a later ad's cover alone.
TEST_F(AdsFacade, CoverGoesTheFrameTheAdEndsAndItsTimerSparesTheNextCover) {
  // The three actions of one ad format, so that interstitial and rewarded run through the same
  // steps on the one cover they share.
  struct Format {
    const char* name;
    std::function<void()> load, request, end;
  };
  const Format formats[] = {
      {"interstitial", [&] { google.InterstitialLoaded(); }, [] { AdsManager::Interstitial_Google(); },
       [&] { google.InterstitialClosed(); }},
      {"rewarded", [&] { google.RewardedLoaded(); }, [&] { AdsManager::Rewarded_Google(Rewarded("cb")); },
       [&] { google.RewardedClosed(); }},
  };
  for (const Format& format : formats) {
    SCOPED_TRACE(format.name);
    format.load();
    Frames(1);
    format.request();
    EXPECT_TRUE(cover->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(cover->ActiveSelf()) << "the ad is still on its way";
    format.end();
    Frames(1);
    EXPECT_FALSE(cover->ActiveSelf());
    format.load();
    Frames(1);
    format.request();  // 0.75 s after the first: the first cover's timer is still running
    // Six frames bring the first cover's timer to 2.25 s, past its end, but the second cover's to
    // only 1.5 s. Two more bring the second to 2 s, and it hides.
    Frames(6);
    EXPECT_TRUE(cover->ActiveSelf()) << "the first timer ran out and must not hide this cover";
    Frames(2);
    EXPECT_FALSE(cover->ActiveSelf()) << "this cover's own timer";
    // Ends the second ad, so the next format doesn't start with one still open.
    format.end();
    Frames(1);
  }
}

TEST(AdsCover, WithoutAManagerBothCoverOperationsLogAndGoOn) {
  Context ctx;
  AdsManager::AdsIsLoadRunning();
  AdsManager::AdsIsLoadDone();
  // The message tells this state apart from a live manager without a cover, which reports "no
  // loading cover" when the timer ends.
  EXPECT_EQ(ErrorsOf(ctx), (std::vector<std::string>{"Dummy AdsIsLoadRunning : no live AdsManager",
                                                     "Dummy AdsIsLoadDone : no live AdsManager"}));
  EXPECT_EQ(ctx.Routines().Running(), 0);
}

TEST_F(AdsFacade, CoverDestroyedWhileShownLogsWhenTheTimerEnds) {
  AdsManager::AdsIsLoadRunning();
  // The timer is already running and isn't stopped by the loss of its cover. After eight frames, 2
  // s, it ends, finds the cover gone and logs one line instead of touching it.
  ctx.Destroy(cover);
  Frames(8);
  EXPECT_EQ(ErrorsOf(ctx), (std::vector<std::string>{"Dummy AdsIsLoadDone : no loading cover"}));
}

// ---- Banner height relay ----------------------------------------------------------------------

TEST_F(AdsFacade, BannerHeightRaisesTheBottomOfEverySafeArea) {
  std::vector<platform::RectTransform*> rects;
  for (const char* name : {"MainPanel", "Menu"}) {
    auto& panel = ctx.CreateObject(name, &ctx.SceneRoot());
    // Anchors at the parent's corners make the rect stretch with it, so the offsets are the
    // margins. The uneven top right margin of -10 and -20 is there to show that the banner changes
    // only the bottom.
    panel.Rect().SetAnchors({0, 0}, {1, 1});
    panel.Rect().sizeDelta = {0, 0};
    panel.Rect().SetOffsetMax({-10, -20});
    panel.AddComponent<AdsSafeArea>();
    rects.push_back(&panel.Rect());
  }
  // Takes the whole path: the fake's event, the queue, the manager's relay, then each AdsSafeArea.
  // The call on the manager further down skips the network and checks how a fraction is written to
  // the log.
  google.BannerShown(150);
  Frames(1);
  for (auto* rect : rects) {
    EXPECT_EQ(rect->OffsetMin(), (platform::Vec2{0, 150}));
    EXPECT_EQ(rect->OffsetMax(), (platform::Vec2{-10, -20}));
  }
  EXPECT_TRUE(ctx.GetLog().Contains("Height : 150"));
  manager->BannerAdsRunning(50.5f);
  EXPECT_TRUE(ctx.GetLog().Contains("Height : 50.5"));
}

// ---- The shared manager -----------------------------------------------------------------------

TEST_F(AdsFacade, ALiveManagerIsNeverReplaced) {
  ctx.CreateObject("Ads2", &ctx.SceneRoot()).AddComponent<AdsManager>();
  ctx.CreateObject("Unity", &ctx.SceneRoot()).AddComponent<AD_UnityAds>();
  Frames(1);
  EXPECT_EQ(AdsManager::Class()._THIS.Get(), manager);
  // The slot is free as soon as Destroy returns, without a frame. The manager on "Ads2" is still
  // alive but isn't moved up; the next one created takes the slot.
  ctx.Destroy(managerObject);
  auto& next = ctx.CreateObject("Ads3", &ctx.SceneRoot()).AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Class()._THIS.Get(), &next);
}

// ---- Start-up ---------------------------------------------------------------------------------

TEST(AdsStartUp, GoogleStartsOnlyWithAnAppIdAndAudienceNetworkAlwaysJoins) {
  struct Case {
    const char* name;
    // The second argument lets a case hand over a configuration built in code, which must live
    // through the frame that reads it. A case that loads the asset leaves it null.
    std::function<void(Context&, std::unique_ptr<AdsID>&)> configure;
    std::string startedWith;  // empty: Google not started
    std::vector<std::string> errors;
  };
  // A list holding an empty string isn't an empty list: "empty live id" logs nothing for Google
  // and still doesn't start it, while "nothing loaded" finds no entry and logs that. The
  // LoadInterstitial line in both shows that Audience Network starts without Google.
  const Case cases[] = {
      {"shipped asset in test mode", [](Context& ctx, auto&) { AdsID::LoadAsset(ctx); },
       "ca-app-pub-3940256099942544~3347511713", {}},
      {"live id",
       [](Context&, auto& config) {
         config = std::make_unique<AdsID>();
         config->GoogleID.AppIds = {"live-app"};
       },
       "live-app",
       // Each adapter reads its empty list once, logs it and requests nothing.
       {"RequestBanner : AdsID : GoogleID.Banner is empty",
        "RequestInterstitial : AdsID : GoogleID.Interstitial is empty",
        "RequestRewardVideoAds : AdsID : GoogleID.RewardedVideo is empty",
        "LoadInterstitial : AdsID : facebookID.Interstitial is empty"}},
      {"empty live id",
       [](Context&, auto& config) {
         config = std::make_unique<AdsID>();
         config->GoogleID.AppIds = {""};
       },
       "", {"LoadInterstitial : AdsID : facebookID.Interstitial is empty"}},
      {"nothing loaded", [](Context&, auto&) {}, "",
       {"GoogleAdsInit : AdsID : GoogleID.AppIds is empty",
        "LoadInterstitial : AdsID : facebookID.Interstitial is empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context ctx(ShippedAssets());
    // Declared after ctx, so the configuration is destroyed before the Context it was made in.
    std::unique_ptr<AdsID> config;
    c.configure(ctx, config);
    FakeGoogleNetwork google;
    auto& object = ctx.CreateObject("Ads", &ctx.SceneRoot());
    object.AddComponent<AdsManager>();
    ctx.RunFrame(kFrame);
    EXPECT_EQ(google.startedWith, c.startedWith);
    // The banner height has its one listener even in the cases where Google doesn't start and
    // there are no adapters.
    EXPECT_EQ(AD_GoogleBannerAds::Class().BannerAdsRunning.Count(), 1);
    EXPECT_EQ(AD_GoogleAdsManager::Class().adapters.size(), c.startedWith.empty() ? 0u : 3u);
    EXPECT_NE(object.GetComponent<AD_FacebookAds>(), nullptr);
    EXPECT_EQ(ErrorsOf(ctx), c.errors);
  }
}

// With no identifiers Google isn't started, so no event can come. The callbacks are neither
// answered with a failure nor dropped: each stays in its list until something clears it.
TEST(AdsStartUp, WithoutAdaptersShowsDoNothingAndCallbacksStayPending) {
  Context ctx;
  tumblor::testing::UncapInterstitials(ctx);
  ctx.CreateObject("Ads", &ctx.SceneRoot()).AddComponent<AdsManager>();
  ctx.RunFrame(kFrame);
  bool called = false;
  AdsManager::Rewarded_Google([&](bool) { called = true; });
  AdsManager::Interstitial_Google([&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(AD_GoogleRewardedAds::Class().CompleteRewardAds.Count(), 1);
  EXPECT_EQ(AD_GoogleInterstitialAds::Class().CloseInterstitialAds.Count(), 1);
}

// ---- The other networks and the request counts ------------------------------------------------

TEST(AdsOtherNetworks, CallbacksAreParkedInEachNetworksOwnHooks) {
  Context ctx;
  tumblor::testing::UncapInterstitials(ctx);
  std::vector<std::string> shows;
  auto& facebook = AD_FacebookAds::Class();
  auto& unity = AD_UnityAds::Class();
  // These listeners stand where a network's adapter would be, so the test sees which show hook
  // each operation raises, and in what order, without a manager or an SDK.
  facebook.FacebookInterstitial.Add([&] { shows.push_back("fb interstitial"); });
  facebook.FacebookRewarded.Add([&] { shows.push_back("fb rewarded"); });
  unity.ShowInterstitial.Add([&] { shows.push_back("unity interstitial"); });
  unity.ShowRewarded.Add([&] { shows.push_back("unity rewarded"); });

  AdsManager::Interstitial_Facebook([] {});
  AdsManager::Rewarded_Facebook([](bool) {});
  // Raises the show hook again but replaces the parked callback: two "fb rewarded" entries, one
  // callback in CompleteRewardAds.
  AdsManager::Rewarded_Facebook([](bool) {});
  AdsManager::Interstitial_Unity([] {});
  AdsManager::Rewarded_Unity([] {});
  EXPECT_EQ(shows, (std::vector<std::string>{"fb interstitial", "fb rewarded", "fb rewarded", "unity interstitial",
                                             "unity rewarded"}));
  EXPECT_EQ(facebook.CloseInterstitialAds.Count(), 1);
  EXPECT_EQ(facebook.CompleteRewardAds.Count(), 1);
  EXPECT_EQ(unity.CloseInterstitialAds.Count(), 1);
  EXPECT_EQ(unity.CloseRewardedAds.Count(), 1);  // apart, so that no interstitial answers it

  AdsManager::Rewarded_Google([](bool) {});
  // Clears the Google and Unity lists in one call. The Facebook callback parked above is the
  // control that shows where Reset stops.
  AdsManager::Reset();
  EXPECT_EQ(AD_GoogleRewardedAds::Class().CompleteRewardAds.Count(), 0);
  EXPECT_EQ(unity.CloseInterstitialAds.Count(), 0);
  EXPECT_EQ(unity.CloseRewardedAds.Count(), 0);
  EXPECT_EQ(facebook.CompleteRewardAds.Count(), 1);  // Reset leaves Audience Network alone
}

TEST(AdsRequestCounts, EachOperationCountsItsNetworkAndKind) {
  Context ctx;
  tumblor::testing::UncapInterstitials(ctx);
  AdsManager::Interstitial_Google();
  AdsManager::Interstitial_Google();
  AdsManager::Rewarded_Google([](bool) {});
  AdsManager::Rewarded_Facebook([](bool) {});
  AdsManager::Interstitial_Unity();
  AdsManager::Rewarded_Unity([] {});
  AdsManager::Rewarded_Unity([] {});
  // Requests are counted, not shows: there is no manager or adapter here and the numbers still
  // rise. The capped counts stay 0 because the cap is lifted. Comparing parsed JSON makes key
  // order and spacing irrelevant.
  EXPECT_EQ(AdRequestCounts::Current().ToJson(), nlohmann::json::parse(R"({
    "google": {"interstitial": 2, "rewarded": 1, "capped": 0},
    "facebook": {"interstitial": 0, "rewarded": 1, "capped": 0},
    "unity": {"interstitial": 1, "rewarded": 2, "capped": 0}})"));
}
