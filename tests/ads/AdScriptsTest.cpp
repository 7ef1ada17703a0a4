// The ad flows as a player meets them, through the built game's driver over the simulated ad
// networks: the scripts in scripts/, each in a data folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "DriverScript.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using tumblor::testing::ScriptRun;

// Taken from this source file's own path, so the scripts are found whatever the working directory,
// as long as the path the compiler was given still resolves when the test runs.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

// Counts whole lines: a log line that merely contains the text is not counted. at() throws when
// the dump has no log, so a malformed dump fails the test instead of passing the checks that
// expect 0.
int Count(const Json& dump, const std::string& line) {
  const Json& log = dump.at("log");
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// Compares full object names, and like Count throws on a dump without the list, so an EXPECT_FALSE
// cannot pass just because the list is absent.
bool IsActive(const Json& dump, const std::string& name) {
  const Json& active = dump.at("active");
  return std::find(active.begin(), active.end(), name) != active.end();
}

class AdScripts : public ::testing::Test {
 protected:
  // Uses EXPECT because gtest's ASSERT macros cannot return from a function that yields a value. A
  // failed run therefore still comes back to the caller, which has to check the number of dumps,
  // or that the dump is an object, before reading into it.
  ScriptRun Run(const std::string& script, const std::string& extraArguments = "") {
    ScriptRun run = tumblor::testing::RunDriverScript(kScripts / script, dir.Path(), extraArguments);
    EXPECT_EQ(run.exitCode, 0) << script;
    return run;
  }

  // gtest builds a new fixture for each test, so each test gets its own folder. Two runs inside
  // one test, as in the banner test, are handed the same path.
  tumblor::testing::TempDir dir{"tumblor-ad-scripts"};
};

TEST_F(AdScripts, LoadingCoverGoesWithTheAdAndNeverShowsForARequestAnsweredAtOnce) {
  ScriptRun run = Run("ad_cover.txt");
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_TRUE(IsActive(run.dumps[0], "SimulatedAdCard"));
  EXPECT_TRUE(IsActive(run.dumps[0], "AdLoading"));
  // Closed half a second in, well inside the cover's 2 s: both are gone in the same frame.
  EXPECT_FALSE(IsActive(run.dumps[1], "SimulatedAdCard"));
  EXPECT_FALSE(IsActive(run.dumps[1], "AdLoading"));
  const Json& unfilled = run.dumps[2];
  // The game counts requests under "ads" and the simulator counts what it did under "adsim". Two
  // requests against one show means the second request found no video, which is why the toast is
  // expected once.
  EXPECT_EQ(unfilled["ads"]["google"]["rewarded"], 2);
  EXPECT_EQ(unfilled["adsim"]["google"]["rewarded"]["shows"], 1);
  EXPECT_EQ(Count(unfilled, "Toast : No video available right now"), 1);
  EXPECT_FALSE(IsActive(unfilled, "AdLoading"));
  for (const Json& dump : run.dumps) EXPECT_TRUE(dump["errors"].empty());
}

TEST_F(AdScripts, VideoPaysOnceWhenPlayedToItsEnd) {
  ScriptRun run = Run("video_paid.txt");
  ASSERT_EQ(run.dumps.size(), 2u);
  Json showing = run.dumps[0];
  EXPECT_TRUE(IsActive(showing, "AdLoading"));
  EXPECT_TRUE(IsActive(showing, "SimulatedAdCard"));
  Json after = run.dumps[1];
  // Compares the two dumps rather than a fixed total, so the starting balance can change without
  // breaking the test.
  EXPECT_EQ(after["coins"].get<int>() - showing["coins"].get<int>(), 100);
  EXPECT_EQ(Count(after, "Rewarded_Google : True"), 1);
  EXPECT_EQ(Count(after, "Rewarded_Google : False"), 0);
  Json rewarded = after["adsim"]["google"]["rewarded"];
  EXPECT_EQ(rewarded["rewards"], 1);
  EXPECT_EQ(rewarded["loads"], 2);  // the next video is asked for at the close
  EXPECT_EQ(rewarded["parked"], 0);
  EXPECT_FALSE(IsActive(after, "SimulatedAdCard"));
  EXPECT_TRUE(after["errors"].empty());
}

TEST_F(AdScripts, VideoClosedEarlyOnTheCardPaysNothing) {
  ScriptRun run = Run("video_closed_early.txt");
  Json dump = run.dump;
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(Count(dump, "Rewarded_Google : False"), 1);
  EXPECT_EQ(Count(dump, "Rewarded_Google : True"), 0);
  Json rewarded = dump["adsim"]["google"]["rewarded"];
  EXPECT_EQ(rewarded["rewards"], 0);
  EXPECT_EQ(rewarded["closes"], 1);
  // An early close asks for the next video just as a full play does: one load for the video that
  // was closed and one for its successor.
  EXPECT_EQ(rewarded["loads"], 2);
  EXPECT_FALSE(IsActive(dump, "SimulatedAdCard"));
}

TEST_F(AdScripts, VideoWithoutFillTellsThePlayerAndAnswersFalseOnce) {
  // The single quotes keep the path one argument even if the checkout folder has a space in its
  // name.
  ScriptRun run = Run("video_no_fill.txt", "--ad-sim '" + (kScripts / "no_fill.json").string() + "'");
  ASSERT_EQ(run.dumps.size(), 2u);
  Json pressed = run.dumps[0];
  EXPECT_EQ(Count(pressed, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);
  EXPECT_TRUE(IsActive(pressed, "Bubble"));  // the toast
  EXPECT_FALSE(IsActive(pressed, "SimulatedAdCard"));
  // One failure was logged by the first dump and the network counts two by this one, yet the
  // callback hears a single False. Coins are compared with the first dump to show that nothing was
  // paid meanwhile.
  Json answered = run.dumps[1];
  EXPECT_EQ(Count(answered, "Rewarded_Google : False"), 1);
  EXPECT_EQ(Count(answered, "Rewarded_Google : True"), 0);
  EXPECT_EQ(answered["coins"], pressed["coins"]);
  EXPECT_EQ(answered["adsim"]["google"]["rewarded"]["failures"], 2);
}

TEST_F(AdScripts, InterstitialWithoutFillAsksAgainAndShowsNothing) {
  Json dump = Run("interstitial_no_fill.txt").dump;
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(Count(dump, "ShowInterstitial"), 1);
  EXPECT_EQ(Count(dump, "adcall Interstitial_Google : closed"), 1);
  Json interstitial = dump["adsim"]["google"]["interstitial"];
  EXPECT_EQ(interstitial["loads"], 2);
  EXPECT_EQ(interstitial["shows"], 0);
  EXPECT_EQ(interstitial["parked"], 0);
  EXPECT_EQ(dump["ads"]["google"]["interstitial"], 2);
  EXPECT_EQ(dump["ads"]["google"]["capped"], 1);  // the tap to play: no break
}

TEST_F(AdScripts, TwoGameOversWithinTheWindowShowOneInterstitial) {
  ScriptRun run = Run("interstitial_cap.txt");
  ASSERT_EQ(run.dumps.size(), 3u);
  struct Expected {
    int shows, capped;
    bool card;
  };
  // Capped: each tap to play, no break; and the second PLAY AGAIN, too soon.
  const Expected expected[] = {{1, 1, true}, {1, 3, false}, {2, 4, true}};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["adsim"]["google"]["interstitial"]["shows"], expected[i].shows);
    EXPECT_EQ(dump["ads"]["google"]["capped"], expected[i].capped);
    EXPECT_EQ(IsActive(dump, "SimulatedAdCard"), expected[i].card);
    EXPECT_FALSE(IsActive(dump, "AdLoading") && !expected[i].card);  // a refused request puts up no cover
  }
  EXPECT_EQ(Count(run.dump, "Interstitial capped"), 1);
}

// Menu screens, MODES and back, NEW GAME and three finished games, each request more than
// 120 s after the last interstitial: the place alone decides, and only PLAY AGAIN is a break.
TEST_F(AdScripts, ASessionShowsOneInterstitialPerFinishedGameAndNoneElsewhere) {
  ScriptRun run = Run("session_breaks.txt");
  struct Step {
    const char* name;
    int shows;
    const char* refusedAt;  // the place a refused request named; nullptr: none was refused
  };
  const Step steps[] = {
      {"records", 0, "Records"},
      {"wheel", 0, "Wheel"},
      {"quests", 0, "Quests"},
      {"daily gift", 0, "DailyReward"},
      {"tap to play after MODES", 0, "TapToPlay"},
      {"tap to play after NEW GAME", 0, "TapToPlay"},
      {"game 1 over: the card", 0, nullptr},
      {"game 1: PLAY AGAIN", 1, nullptr},
      {"game 1: tap to play", 1, "TapToPlay"},
      {"records between games", 1, "Records"},
      {"wheel between games", 1, "Wheel"},
      {"game 2 over: the card", 1, nullptr},
      {"game 2: PLAY AGAIN", 2, nullptr},
      {"game 2: tap to play", 2, "TapToPlay"},
      {"game 3 over: the card", 2, nullptr},
      {"game 3: PLAY AGAIN", 3, nullptr},
      {"game 3: tap to play", 3, "TapToPlay"},
  };
  ASSERT_EQ(run.dumps.size(), std::size(steps));
  auto refusal = [](const std::string& place) { return "Interstitial refused at " + place + " : not a break"; };
  // The first tap to play, before any drop, is no break either.
  int capped = 1;
  std::map<std::string, int> refusals{{refusal("TapToPlay"), 1}};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(step.name);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["adsim"]["google"]["interstitial"]["shows"], step.shows);
    EXPECT_EQ(IsActive(dump, "SimulatedAdCard"), std::string_view(step.name).ends_with("PLAY AGAIN"));
    if (step.refusedAt) {
      ++capped;
      ++refusals[refusal(step.refusedAt)];
      EXPECT_FALSE(IsActive(dump, "AdLoading"));
    }
    EXPECT_EQ(dump["ads"]["google"]["capped"], capped);
    for (const auto& [line, count] : refusals) EXPECT_EQ(Count(dump, line), count) << line;
  }
  // Three shown, every other request refused for its place, none for the timing.
  const Json& google = run.dump["ads"]["google"];
  EXPECT_EQ(google["interstitial"].get<int>() - google["capped"].get<int>(), 3);
  EXPECT_EQ(Count(run.dump, "ShowInterstitial"), 3);
  EXPECT_EQ(Count(run.dump, "Interstitial capped"), 0);
  EXPECT_TRUE(run.dump["errors"].empty());
}

TEST_F(AdScripts, BannerKeepsTheGameAreaAboveItAndAFailedOneKeepsItsRoom) {
  ScriptRun shownRun = Run("banner_shown.txt");
  ASSERT_EQ(shownRun.dumps.size(), 3u);
  Json shown = shownRun.dumps[0];
  ASSERT_TRUE(shown.is_object());
  // Every button of the board, the power overlay and the theme chooser stays on the canvas,
  // clear of the banner.
  EXPECT_TRUE(shownRun.dumps[1]["rects"].contains("PowerClose"));
  EXPECT_TRUE(shownRun.dumps[2]["rects"].contains("ThemePlay"));
  for (const Json& dump : {shownRun.dumps[1], shownRun.dumps[2]})
    for (const auto& [name, r] : dump["rects"].items()) {
      SCOPED_TRACE(name);
      EXPECT_GE(r["x"].get<float>(), 0);
      EXPECT_GE(r["y"].get<float>(), 150);
      EXPECT_LE(r["x"].get<float>() + r["width"].get<float>(), 1080);
      EXPECT_LE(r["y"].get<float>() + r["height"].get<float>(), 1920);
    }
  EXPECT_EQ(shown["gameArea"]["y"], 150);
  // Once with the request, once with the show.
  EXPECT_EQ(Count(shown, "Height : 150"), 2);
  EXPECT_TRUE(IsActive(shown, "SimulatedBanner"));
  // The board keeps its top edge and shrinks, cells square, so the power row clears the banner.
  auto top = [](const Json& dump) {
    return dump["boardRect"]["y"].get<float>() + dump["boardRect"]["height"].get<float>();
  };
  EXPECT_NEAR(top(shown), 1544, 0.01);
  EXPECT_GE(shown["boardRect"]["y"].get<float>(), 150 + 190);
  EXPECT_NEAR(shown["boardRect"]["width"].get<float>() / shown["boardRect"]["height"].get<float>(), 5.0 / 7, 1e-4);

  ScriptRun failedRun = Run("banner_failed.txt");
  ASSERT_EQ(failedRun.dumps.size(), 2u);
  const Json& failed = failedRun.dumps[1];
  EXPECT_EQ(Count(failed, "HandleFailedToReceiveAd event received with message: Banner_unavailable"), 1);
  EXPECT_FALSE(IsActive(failed, "SimulatedBanner"));
  EXPECT_EQ(failed["gameArea"]["y"], 150);
  EXPECT_EQ(failed["boardRect"], shown["boardRect"]);
  EXPECT_EQ(failed["boardRect"], failedRun.dumps[0]["boardRect"]) << "the board did not grow back";
}

TEST_F(AdScripts, TheBoardBehindTheFirstDialogStaysPutWhenTheBannerArrives) {
  ScriptRun run = Run("banner_arrival.txt");
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& first = run.dumps[0];
  const Json& arrived = run.dumps[1];
  for (const Json& dump : run.dumps) EXPECT_TRUE(IsActive(dump, "RewardScreen")) << "the first dialog is up";
  EXPECT_FALSE(IsActive(first, "SimulatedBanner"));
  EXPECT_TRUE(IsActive(arrived, "SimulatedBanner"));
  EXPECT_EQ(first["gameArea"]["y"], 150) << "the room is kept from the first frame";
  EXPECT_EQ(arrived["gameArea"], first["gameArea"]);
  EXPECT_EQ(arrived["boardRect"], first["boardRect"]);
  EXPECT_EQ(arrived["rects"]["VideoAds"], first["rects"]["VideoAds"]);
}

TEST_F(AdScripts, SecondAndThirdNetworksAnswerEachCallbackOnce) {
  Json dump = Run("other_networks.txt").dump;
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(Count(dump, "adcall Rewarded_Facebook : True"), 1);
  EXPECT_EQ(Count(dump, "adcall Rewarded_Facebook : False"), 0);
  EXPECT_EQ(Count(dump, "RewardedVideo ad logged impression."), 1);
  EXPECT_EQ(Count(dump, "adcall Interstitial_Unity : closed"), 1);
  // Unity's rewarded callback carries no result, so even a skipped video is answered with
  // "closed". That nothing was earned shows in the rewards counter, not in the callback.
  EXPECT_EQ(Count(dump, "adcall Rewarded_Unity : closed"), 1);
  EXPECT_EQ(Count(dump, "ShowResult.Skipped"), 1);
  EXPECT_EQ(dump["adsim"]["unity"]["rewarded"]["rewards"], 0);
  // Covers all four pairs of network and format, so a callback left waiting by one of them is
  // named in the failure message.
  for (const char* network : {"facebook", "unity"})
    for (const char* format : {"interstitial", "rewarded"})
      EXPECT_EQ(dump["adsim"][network][format]["parked"], 0) << network << " " << format;
}

}  // namespace

// The cap's window outlasts the session: a start within 120 s of the last interstitial, or on
// a clock set back before it, is still capped; one past the window shows again.
TEST_F(AdScripts, TheCapsWindowHoldsAcrossAStartAndAClockSetBack) {
  struct Case {
    const char* restart;
    int shows;
  };
  const Case cases[] = {{"interstitial_restart_soon.txt", 0},
                        {"interstitial_restart_back.txt", 0},
                        {"interstitial_restart_later.txt", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restart);
    tumblor::testing::TempDir folder("tumblor-cap");
    ScriptRun first = tumblor::testing::RunDriverScript(kScripts / "interstitial_then_quit.txt", folder.Path());
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.dump["adsim"]["google"]["interstitial"]["shows"], 1);
    ScriptRun again =
        tumblor::testing::RunDriverScript(kScripts / c.restart, folder.Path(), "", "interstitial_then_quit.txt");
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.dump["adsim"]["google"]["interstitial"]["shows"], c.shows);
    EXPECT_EQ(Count(again.dump, "Interstitial capped"), 1 - c.shows);
  }
}
