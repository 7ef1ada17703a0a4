/*
 * Checks how AdsID picks ad identifiers, serves them from one shared configuration, and loads them
 * with the interstitial cap rules from AdsID.json. A test makes a Context first, then fills an
 * AdsID by hand or calls LoadAsset, and reads the result back through static functions that look
 * at the instance in Class()._THIS. That slot starts empty with a new Context, so the tests that
 * load several files in a loop make one Context per case. Failures show as a null, an empty
 * optional or an exception, and as error lines in the Context's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "ShippedAssets.h"
#include "TempDir.h"
#include "ads/AdsID.h"
#include "platform/Context.h"

using ads::AdsID;
using platform::Context;

namespace {

constexpr const char* kSampleAppId = "ca-app-pub-3940256099942544~3347511713";

using Property = std::string (*)();

// Adds up the comparison results, so lines of other levels don't count. The total covers the
// Context's whole life: a check for one error needs a Context that has logged none before.
int ErrorLines(Context& ctx) {
  int n = 0;
  for (auto& line : ctx.GetLog().Lines()) n += line.level == platform::Log::Level::Error;
  return n;
}

}  // namespace

TEST(AdsID, PropertiesPickTestOrConfiguredIdentifiers) {
  struct Case {
    const char* name;
    bool testMode;
    Property property;
    std::optional<std::string> expected;  // nullopt: out of range
  };
  // Test mode replaces the Google lists alone: the config holds "g-app-1" and no Google banner,
  // yet both reads give sample ids. The Unity and Facebook reads go to the configured lists in
  // either mode, so an empty Facebook list throws even in test mode.
  const Case cases[] = {
      {"test app id", true, &AdsID::Google_AppIds, kSampleAppId},
      {"test banner", true, &AdsID::Google_BannerIds, "ca-app-pub-3940256099942544/6300978111"},
      {"test interstitial", true, &AdsID::Google_InterstitialIds, "ca-app-pub-3940256099942544/1033173712"},
      {"test rewarded", true, &AdsID::Google_RewardedIds, "ca-app-pub-3940256099942544/5224354917"},
      {"test native", true, &AdsID::Google_NativeIds, "ca-app-pub-3940256099942544/2247696110"},
      {"unity keeps its ids in test mode", true, &AdsID::Unity_AppIds, "unity-game"},
      {"facebook keeps its ids in test mode", true, &AdsID::Facebook_BannerIds, "fb-banner"},
      {"facebook empty list in test mode", true, &AdsID::Facebook_RewardedIds, std::nullopt},
      {"live: first of three", false, &AdsID::Google_AppIds, "g-app-1"},
      {"live: empty google list", false, &AdsID::Google_BannerIds, std::nullopt},
      {"live: empty native list", false, &AdsID::Google_NativeIds, std::nullopt},
      {"live unity", false, &AdsID::Unity_RewardedIds, "rewardedVideo"},
      {"live: empty unity list", false, &AdsID::Unity_BannerIds, std::nullopt},
  };
  Context ctx;
  // Lists not filled here stay empty, and the nullopt cases depend on that.
  AdsID config;
  config.GoogleID.AppIds = {"g-app-1", "g-app-2", "g-app-3"};
  config.UnityID.AppIds = {"unity-game"};
  config.UnityID.RewardedVideo = {"rewardedVideo"};
  config.facebookID.Banner = {"fb-banner"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One live object serves both modes, so each case sets the switch before it reads.
    config.isTestMode = c.testMode;
    EXPECT_EQ(AdsID::IsTesting(), c.testMode);
    if (c.expected)
      EXPECT_EQ(c.property(), *c.expected);
    else
      EXPECT_THROW(c.property(), std::out_of_range);
  }
}

TEST(AdsID, FirstConfigurationStaysSharedAndIsReadAnewEachTime) {
  Context ctx;
  {
    AdsID first;
    AdsID later;
    later.isTestMode = true;
    // The later object already has test mode on, so a false answer shows that the first one is
    // being read.
    EXPECT_FALSE(AdsID::IsTesting());
    first.isTestMode = true;  // nothing cached: the next read sees the change
    EXPECT_TRUE(AdsID::IsTesting());
  }
  // Locals die in reverse order, later before first, so no configuration is left and the read
  // throws instead of assuming a mode.
  EXPECT_THROW(AdsID::IsTesting(), std::logic_error);
  AdsID replacement;  // the shared one is gone, so a new one takes its place
  EXPECT_EQ(AdsID::Class()._THIS.Get(), &replacement);
}

TEST(AdsID, ReadLogsOneErrorAndGivesNothingForAnEmptyList) {
  Context ctx;
  AdsID config;
  config.UnityID.AppIds = {"unity-game"};
  // Read wraps a property that would throw on an empty list. Its second argument names the caller
  // and becomes the start of the log line.
  EXPECT_EQ(AdsID::Read(&AdsID::Unity_AppIds, "Init"), "unity-game");
  EXPECT_EQ(ErrorLines(ctx), 0);
  EXPECT_EQ(AdsID::Read(&AdsID::Unity_InterstitialIds, "ShowInterstitialAds"), std::nullopt);
  // ASSERT stops the test when nothing was logged, before back() reads the last line.
  ASSERT_EQ(ErrorLines(ctx), 1);
  EXPECT_EQ(ctx.GetLog().Lines().back().text, "ShowInterstitialAds : AdsID : UnityID.Interstitial is empty");
}

TEST(AdsID, ShippedAssetIsInTestModeAndFillsEveryList) {
  Context::Options options;
  options.assetDir = TUMBLOR_ASSET_DIR;
  Context ctx(std::move(options));
  AdsID* loaded = AdsID::LoadAsset(ctx);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(AdsID::Class()._THIS.Get(), loaded);
  EXPECT_TRUE(AdsID::IsTesting());
  EXPECT_EQ(AdsID::Google_AppIds(), kSampleAppId);
  loaded->isTestMode = false;  // live mode must find an entry in every list too
  // With test mode off an empty list throws, and an entry that is an empty string fails the check,
  // so both kinds of gap in the asset are caught.
  for (Property property : {&AdsID::Google_AppIds, &AdsID::Google_BannerIds, &AdsID::Google_InterstitialIds,
                            &AdsID::Google_RewardedIds, &AdsID::Google_NativeIds, &AdsID::Unity_AppIds,
                            &AdsID::Unity_BannerIds, &AdsID::Unity_InterstitialIds, &AdsID::Unity_RewardedIds,
                            &AdsID::Facebook_AppIds, &AdsID::Facebook_BannerIds, &AdsID::Facebook_InterstitialIds,
                            &AdsID::Facebook_RewardedIds})
    EXPECT_FALSE(property().empty());
  EXPECT_EQ(ErrorLines(ctx), 0);
  EXPECT_EQ(AdsID::LoadAsset(ctx), loaded);  // a second load keeps the first configuration
}

// Gives each test its own directory for AdsID.json. Write the file before making a Context from
// Options() and calling LoadAsset.
class AdsIDAsset : public ::testing::Test {
 protected:
  // With an empty path, dir / "AdsID.json" would mean a file in the working directory, so the test
  // stops before it writes or removes one.
  void SetUp() override { ASSERT_FALSE(dir.empty()); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it. Opening it truncates, so a second Write replaces the first.
  void Write(const std::string& text) { std::ofstream(dir / "AdsID.json") << text; }
  Context::Options Options() const {
    Context::Options options;
    options.assetDir = dir;
    return options;
  }

  // Must stay above dir, whose initialiser calls temp.Path(): members are initialised in
  // declaration order.
  tumblor::testing::TempDir temp{"tumblor-adsid"};
  std::filesystem::path dir = temp.Path();
};

TEST_F(AdsIDAsset, ReadsEverySectionAndLeavesMissingListsEmpty) {
  Write(R"({"isTestMode": false,
            "GoogleID": {"AppIds": ["g-app"], "Native": ["g-native"]},
            "UnityID": {"RewardedVideo": ["u-rewarded", "u-other"]},
            "facebookID": {"Interstitial": ["f-interstitial"]}})");
  Context ctx(Options());
  ASSERT_NE(AdsID::LoadAsset(ctx), nullptr);
  EXPECT_EQ(AdsID::Google_AppIds(), "g-app");
  EXPECT_EQ(AdsID::Google_NativeIds(), "g-native");
  EXPECT_EQ(AdsID::Unity_RewardedIds(), "u-rewarded");
  EXPECT_EQ(AdsID::Facebook_InterstitialIds(), "f-interstitial");
  // The file has a GoogleID section without a Banner list. That loads as an empty list, which
  // throws when read but logs no error during the load.
  EXPECT_THROW(AdsID::Google_BannerIds(), std::out_of_range);
  EXPECT_EQ(ErrorLines(ctx), 0);
}

TEST_F(AdsIDAsset, BadFileLogsOneErrorAndLoadsNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"not json", "{ isTestMode: yes"},
      {"list of the wrong type", R"({"GoogleID": {"AppIds": 5}})"},
      {"switch of the wrong type", R"({"isTestMode": "on"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove() accepts a file that isn't there, as on the first pass. It keeps one case's file
    // from reaching the next, so "missing" holds wherever it stands in the table.
    std::filesystem::remove(dir / "AdsID.json");
    if (c.content) Write(*c.content);
    Context ctx(Options());
    EXPECT_EQ(AdsID::LoadAsset(ctx), nullptr);
    EXPECT_EQ(ErrorLines(ctx), 1);
    EXPECT_FALSE(AdsID::Class()._THIS);  // the ad manager's empty configuration takes over
  }
}

TEST_F(AdsIDAsset, ReadsTheInterstitialCapPolicy) {
  Write(R"({"GoogleID": {"AppIds": ["g-app"]},
            "InterstitialCap": {"Seconds": 30.5, "AfterFirstDrop": false,
                                "Places": ["GameOver", "TapToPlay", "Records", "Quests", "Wheel", "DailyReward"],
                                "OnePerFinishedGame": false}})");
  Context ctx(Options());
  ASSERT_NE(AdsID::LoadAsset(ctx), nullptr);
  // Differs from the shipped policy in all four fields, so a key that was skipped in favour of the
  // shipped value would show. The places form a set, so their order in the file doesn't matter.
  const ads::InterstitialCap::Rules everywhere{.seconds = 30.5,
                                                .afterFirstDrop = false,
                                                .places = {ads::kAdPlaces.begin(), ads::kAdPlaces.end()},
                                                .onePerFinishedGame = false};
  EXPECT_TRUE(AdsID::CapRules() == everywhere);
  EXPECT_EQ(ErrorLines(ctx), 0);
}

TEST(AdsID, TheShippedPolicyShowsInterstitialsOnlyAtTheGameOverOncePerGame) {
  Context ctx(tumblor::testing::ShippedAssets());
  ASSERT_NE(AdsID::LoadAsset(ctx), nullptr);
  // Tests in AdsManagerTest.cpp run against this same policy with steps timed around 120 seconds,
  // so a change to the asset has to be carried over there.
  const ads::InterstitialCap::Rules shipped{
      .seconds = 120, .afterFirstDrop = true, .places = {ads::AdPlace::GameOver}, .onePerFinishedGame = true};
  EXPECT_TRUE(AdsID::CapRules() == shipped);
  EXPECT_EQ(ErrorLines(ctx), 0);
}

// A bad policy costs neither the identifiers nor the player's peace: one error names what is
// wrong, and the default cap holds.
TEST_F(AdsIDAsset, BadPolicyLogsOneErrorAndTheDefaultCapHolds) {
  struct Case {
    const char* name;
    const char* policy;
    const char* error;
  };
  // Each message quotes the offending JSON value or key. In "unknown place" the Seconds beside the
  // bad name are valid, but the whole policy is still compared with the defaults: one bad entry
  // discards the rest.
  const Case cases[] = {
      {"not an object", R"([120])", "AdsID : InterstitialCap must be an object, not [120]; the default cap holds"},
      {"unknown key", R"({"Place": ["Records"]})",
       "AdsID : InterstitialCap has no key \"Place\"; the default cap holds"},
      {"unknown place", R"({"Places": ["GameOver", "Menu"], "Seconds": 0})",
       "AdsID : InterstitialCap.Places names \"Menu\", not one of GameOver, TapToPlay, Records, Quests, Wheel, "
       "DailyReward; the default cap holds"},
      {"places not a list", R"({"Places": "Records"})",
       "AdsID : InterstitialCap.Places must be a list of places, not \"Records\"; the default cap holds"},
      {"negative seconds", R"({"Seconds": -1})",
       "AdsID : InterstitialCap.Seconds must be a number of seconds from 0, not -1; the default cap holds"},
      {"seconds as text", R"({"Seconds": "120"})",
       "AdsID : InterstitialCap.Seconds must be a number of seconds from 0, not \"120\"; the default cap holds"},
      {"switch as a number", R"({"OnePerFinishedGame": 0})",
       "AdsID : InterstitialCap.OnePerFinishedGame must be true or false, not 0; the default cap holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the bad policy beside a valid identifier list, which shows that the load still succeeds
    // and keeps "g-app".
    Write(std::string(R"({"GoogleID": {"AppIds": ["g-app"]}, "InterstitialCap": )") + c.policy + "}");
    Context ctx(Options());
    ASSERT_NE(AdsID::LoadAsset(ctx), nullptr);
    EXPECT_EQ(AdsID::Google_AppIds(), "g-app");
    EXPECT_TRUE(AdsID::CapRules() == ads::InterstitialCap::Rules{});
    ASSERT_EQ(ErrorLines(ctx), 1);
    EXPECT_EQ(ctx.GetLog().Lines().back().text, c.error);
  }
}
