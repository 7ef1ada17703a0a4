// The adapters of the three networks over the simulated networks, as a desktop run has them:
// every event arrives on the simulator's thread and is handled on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "UncappedInterstitials.h"
#include "ads/AD_FacebookAds.h"
#include "ads/AD_GoogleAdsManager.h"
#include "ads/AD_GoogleBannerAds.h"
#include "ads/AD_GoogleInterstitialAds.h"
#include "ads/AD_GoogleNativeAds.h"
#include "ads/AD_GoogleRewardedAds.h"
#include "ads/AD_UnityAds.h"
#include "ads/AdNetworks.h"
#include "ads/AdsID.h"
#include "ads/AdsManager.h"
#include "ads/AdsSafeArea.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

using namespace ads;
using platform::Context;
using platform::GameObject;
using tumblor::testing::ShippedAssets;

namespace {

constexpr float kFrame = 0.25f;

}  // namespace

// The shipped configuration (test mode) and the simulated networks with their defaults: loads
// fill after half a second, a shown ad plays for five. Settings made before Start() apply to
// the start-up's first loads.
class SimulatedAds : public ::testing::Test {
 protected:
  SimulatedAds() {
    AdsID::LoadAsset(ctx);
    tumblor::testing::UncapInterstitials(ctx);
  }

  void Set(AdNetwork network, AdFormat format, const char* key, const char* value) {
    ASSERT_EQ(sim.Set(network, format, key, value), "");
  }

  void Start(bool withUnity = false) {
    managerObject = &ctx.CreateObject("Ads", &ctx.SceneRoot());
    manager = &managerObject->AddComponent<AdsManager>();
    if (withUnity) unity = &ctx.CreateObject("UnityAds", &ctx.SceneRoot()).AddComponent<AD_UnityAds>();
    AdsManager::Class().RewardedUnavailable.Add([this] { ++unavailable; });
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) ctx.RunFrame(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

  std::function<void(bool)> Rewarded(std::string name) {
    return [this, name](bool earned) { calls.push_back(name + (earned ? ":true" : ":false")); };
  }
  std::function<void()> Closed(std::string name) {
    return [this, name] { calls.push_back(name); };
  }

  int LogCount(const std::string& text) {
    auto& lines = ctx.GetLog().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& line) { return line.text == text; }));
  }

  AD_GoogleInterstitialAds& GoogleInterstitial() {
    return static_cast<AD_GoogleInterstitialAds&>(*AD_GoogleAdsManager::Class().adapters.at(1));
  }

  Context ctx{ShippedAssets()};
  AdSimulator& sim = AdNetworks::Of(ctx).Simulator(ctx);
  GameObject* managerObject = nullptr;
  AdsManager* manager = nullptr;
  AD_UnityAds* unity = nullptr;
  std::vector<std::string> calls;
  int unavailable = 0;
};

// The window loop sleeps while nothing is to come, and while an ad plays only until it ends;
// a load or a show falling due keeps it awake.
TEST_F(SimulatedAds, TheGameRestsUntilTheNextSimulatedEventIsDue) {
  Start();
  EXPECT_EQ(ctx.IdleSeconds(), 0);  // the start-up's loads
  Seconds(1);
  EXPECT_TRUE(std::isinf(ctx.IdleSeconds())) << "every load answered, nothing to come";
  AdsManager::Interstitial_Facebook();
  Frames(1);
  EXPECT_EQ(ctx.IdleSeconds(), 0);  // the opening is told
  Frames(1);
  EXPECT_GT(ctx.IdleSeconds(), 4.0) << "asleep while the five-second ad plays";
  EXPECT_LE(ctx.IdleSeconds(), 5.0);
  Seconds(6);
  EXPECT_GT(ctx.IdleSeconds(), 0);
}

// ---- Google ---------------------------------------------------------------------------------

TEST(AdsGoogleRewarded, AnswersOnceAndRequestsTheNextVideo) {
  struct Case {
    const char* name;
    const char* key;
    const char* value;
    std::vector<std::string> calls;
    int rewards;
    int unavailable;  // toasts telling the player no video can be shown
  };
  const Case cases[] = {
      {"played to its end", "outcome", "rewarded", {"cb:true"}, 1, 0},
      {"closed early", "outcome", "closedEarly", {"cb:false"}, 0, 0},
      {"no fill", "fill", "never", {"cb:false"}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Context run(ShippedAssets());
    AdsID::LoadAsset(run);
    AdSimulator& simulated = AdNetworks::Of(run).Simulator(run);
    ASSERT_EQ(simulated.Set(AdNetwork::Google, AdFormat::Rewarded, c.key, c.value), "");
    run.CreateObject("Ads", &run.SceneRoot()).AddComponent<AdsManager>();
    int toasts = 0;
    AdsManager::Class().RewardedUnavailable.Add([&] { ++toasts; });
    std::vector<std::string> answers;
    auto frames = [&run](int n) {
      for (int i = 0; i < n; ++i) run.RunFrame(kFrame);
    };
    frames(5);
    AdsManager::Rewarded_Google([&](bool earned) { answers.push_back(earned ? "cb:true" : "cb:false"); });
    frames(30);
    EXPECT_EQ(answers, c.calls);
    const auto& counters = simulated.CountersOf(AdNetwork::Google, AdFormat::Rewarded);
    EXPECT_EQ(counters.rewards, c.rewards);
    EXPECT_EQ(counters.loads, 2);  // the start-up's, and the one the close or the press asked for
    EXPECT_EQ(toasts, c.unavailable);
    EXPECT_EQ(AdsManager::Parked(AdNetwork::Google, AdFormat::Rewarded), 0);
  }
}

// A close callback that asks for the next interstitial while the list is being raised parks a
// callback that must wait for that next ad, not be cleared with the ones just answered.
TEST_F(SimulatedAds, CallbackParkedDuringARaiseWaitsForTheNextOutcome) {
  Start();
  Seconds(1);
  AdsManager::Interstitial_Google([this] {
    calls.push_back("first");
    AdsManager::Interstitial_Google(Closed("second"));
  });
  Seconds(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(AdsManager::Parked(AdNetwork::Google, AdFormat::Interstitial), 1);
  AdsManager::Interstitial_Google();
  Seconds(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SimulatedAds, InterstitialDestroyedAfterAFailedLoadCountsAsNotLoaded) {
  Set(AdNetwork::Google, AdFormat::Interstitial, "fill", "0,1");
  Start();
  Seconds(1);
  EXPECT_EQ(GoogleInterstitial().interstitial, nullptr);
  AdsManager::Interstitial_Google(Closed("close"));
  EXPECT_TRUE(AD_GoogleInterstitialAds::Class().isFailed);
  EXPECT_EQ(sim.CountersOf(AdNetwork::Google, AdFormat::Interstitial).loads, 2);
  EXPECT_EQ(sim.CountersOf(AdNetwork::Google, AdFormat::Interstitial).shows, 0);
  Seconds(1);
  EXPECT_TRUE(calls.empty());
  AdsManager::Interstitial_Google();
  EXPECT_FALSE(AD_GoogleInterstitialAds::Class().isFailed);
  Seconds(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
  EXPECT_EQ(sim.CountersOf(AdNetwork::Google, AdFormat::Interstitial).shows, 1);
}

// The restart button reloads the scene: the new ad manager reuses the Google adapters, which
// tell the new layout the banner height again.
TEST_F(SimulatedAds, SceneReloadReusesTheGoogleAdaptersAndReportsTheBannerAgain) {
  Set(AdNetwork::Google, AdFormat::Banner, "fill", "always");
  Set(AdNetwork::Google, AdFormat::Banner, "bannerHeight", "150");
  ctx.RegisterScene("Ads", [](Context& run, GameObject& root) {
    run.CreateObject("Ads", &root).AddComponent<AdsManager>();
    run.CreateObject("GameArea", &root).AddComponent<AdsSafeArea>();
  });
  auto bottom = [this] { return ctx.Find("GameArea")->Rect().OffsetMin().y; };
  ctx.LoadScene("Ads");
  Seconds(1);
  EXPECT_EQ(bottom(), 150);
  const AdsManager* adapters[] = {AD_GoogleAdsManager::Class().adapters.at(0).get(),
                                  AD_GoogleAdsManager::Class().adapters.at(1).get(),
                                  AD_GoogleAdsManager::Class().adapters.at(2).get()};

  ctx.LoadScene("Ads");
  Frames(2);
  EXPECT_EQ(bottom(), 150);
  ASSERT_EQ(AD_GoogleAdsManager::Class().adapters.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(AD_GoogleAdsManager::Class().adapters[i].get(), adapters[i]);
  EXPECT_EQ(LogCount("AD_GoogleBannerAds"), 1);
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_EQ(sim.CountersOf(AdNetwork::Google, format).loads, 1) << NameOf(format);
  EXPECT_EQ(AD_GoogleBannerAds::Class().BannerAdsRunning.Count(), 1);  // the old manager's is gone
}

TEST(AdsNative, UsesTheTestUnitInTestModeAndFillsItsViewsOncePerLoad) {
  for (bool testMode : {true, false}) {
    SCOPED_TRACE(testMode ? "test mode" : "live");
    Context ctx(ShippedAssets());
    AdsID::LoadAsset(ctx)->isTestMode = testMode;
    AdSimulator& sim = AdNetworks::Of(ctx).Simulator(ctx);
    ctx.CreateObject("Ads", &ctx.SceneRoot()).AddComponent<AdsManager>();  // runs the networks' clock
    // Made apart from the scene, so that its views are set when it wakes.
    auto& object = ctx.CreateObject("Native");
    auto& panel = ctx.CreateObject("Panel", &object);
    auto& headline = ctx.CreateObject("Headline", &panel).AddComponent<platform::Text>();
    auto& native = object.AddComponent<AD_GoogleNativeAds>();
    native.adNativePanel = &panel;
    native.adHeadline = &headline;
    object.SetParent(&ctx.SceneRoot());
    EXPECT_EQ(native.idNative, testMode ? AdsID::UnitId(AdNetwork::Google, AdFormat::Native)
                                        : std::string(AD_GoogleNativeAds::kNativeUnitId));
    ctx.RunFrame(kFrame);
    EXPECT_FALSE(panel.ActiveSelf());
    for (int i = 0; i < 8; ++i) ctx.RunFrame(kFrame);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(headline.text, "Simulated advertisement");
    EXPECT_EQ(sim.CountersOf(AdNetwork::Google, AdFormat::Native).loads, 1);
    EXPECT_EQ(sim.CountersOf(AdNetwork::Google, AdFormat::Native).shows, 1);  // views registered once
  }
}

// ---- Audience Network -----------------------------------------------------------------------

TEST_F(SimulatedAds, AudienceNetworkKeepsOneLoadedFlagPerFormatAndPaysAtTheImpression) {
  Start();
  Seconds(1);
  ASSERT_TRUE(managerObject->GetComponent<AD_FacebookAds>()->isInterstitialLoaded);
  // A loaded interstitial does not make a rewarded video show: none was ever loaded.
  AdsManager::Rewarded_Facebook(Rewarded("first"));
  EXPECT_EQ(sim.CountersOf(AdNetwork::Facebook, AdFormat::Rewarded).shows, 0);
  EXPECT_EQ(sim.CountersOf(AdNetwork::Facebook, AdFormat::Rewarded).loads, 1);
  EXPECT_EQ(unavailable, 1);
  Seconds(1);
  EXPECT_TRUE(calls.empty());
  AdsManager::Rewarded_Facebook(Rewarded("second"));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:true"}));  // before the video ends
  Seconds(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:true"}));
  EXPECT_EQ(LogCount("Rewarded video ad did close."), 1);
  EXPECT_EQ(sim.CountersOf(AdNetwork::Facebook, AdFormat::Rewarded).loads, 2);

  // The rewarded video did not use up the interstitial's flag.
  AdsManager::Interstitial_Facebook(Closed("close"));
  Seconds(6);
  EXPECT_EQ(calls.back(), "close");
  EXPECT_EQ(sim.CountersOf(AdNetwork::Facebook, AdFormat::Interstitial).shows, 1);
}

TEST_F(SimulatedAds, AudienceNetworkAdapterDestroyedDropsTheEventsOfItsAds) {
  Start();
  Seconds(1);
  AdsManager::Interstitial_Facebook(Closed("close"));
  EXPECT_EQ(sim.CountersOf(AdNetwork::Facebook, AdFormat::Interstitial).shows, 1);
  ctx.Destroy(managerObject->GetComponent<AD_FacebookAds>());
  Frames(1);
  EXPECT_EQ(LogCount("InterstitialAdTest was destroyed!"), 1);
  Seconds(6);
  EXPECT_EQ(LogCount("Interstitial ad did close."), 0);
  EXPECT_TRUE(calls.empty());
}

// ---- Unity Ads ------------------------------------------------------------------------------

TEST_F(SimulatedAds, UnityRewardedCallbackIsAnsweredOnlyByTheRewardedPlacement) {
  Set(AdNetwork::Unity, AdFormat::Rewarded, "fill", "never");
  Start(true);
  Seconds(1);
  Set(AdNetwork::Unity, AdFormat::Interstitial, "loadDelay", "30");
  AdsManager::Rewarded_Unity(Closed("rewarded"));
  EXPECT_EQ(unavailable, 1);
  AdsManager::Interstitial_Unity(Closed("interstitial"));
  Seconds(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"interstitial"}));
  EXPECT_FALSE(unity->isRewarded);
  EXPECT_EQ(AdsManager::Parked(AdNetwork::Unity, AdFormat::Rewarded), 1);
  // After the finish the interstitial placement is loading again (slowly now): nothing ready,
  // so the close callback runs at once.
  AdsManager::Interstitial_Unity(Closed("not ready"));
  EXPECT_EQ(calls.back(), "not ready");
}

TEST_F(SimulatedAds, UnityRewardedCallbackLearnsOnlyThatTheAdEnded) {
  struct Case {
    const char* outcome;
    const char* result;
    bool rewarded;
    const char* extraLine;
  };
  const Case cases[] = {
      {"finished", "Finished", true, nullptr},
      {"skipped", "Skipped", false, "ShowResult.Skipped"},
      {"failed", "Failed", false, "The ad did not finish due to an error."},
  };
  Start(true);
  Seconds(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    calls.clear();
    Set(AdNetwork::Unity, AdFormat::Rewarded, "outcome", c.outcome);
    AdsManager::Rewarded_Unity(Closed("ended"));
    Seconds(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"ended"}));
    EXPECT_EQ(unity->isRewarded, c.rewarded);
    EXPECT_EQ(LogCount(std::string("OnUnityAdsDid Finish : rewardedVideo : ShowResult : ") + c.result), 1);
    if (c.extraLine) {
      EXPECT_EQ(LogCount(c.extraLine), 1);
    }
  }
}

TEST_F(SimulatedAds, UnityAdapterDestroyedHearsNothingMore) {
  Start(true);
  Seconds(1);
  AdsManager::Rewarded_Unity(Closed("ended"));
  ctx.Destroy(&unity->Owner());
  Seconds(6);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sim.CountersOf(AdNetwork::Unity, AdFormat::Rewarded).closes, 1);  // the network did finish
  EXPECT_EQ(ctx.GetLog().Contains("OnUnityAdsDid Finish : rewardedVideo : ShowResult : Finished"), false);
}
