// The reward screens' automation scripts in scripts/, run by the built game; each dump along a
// script shows the coins, stocks, stored calendar and the texts the player sees at that step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DriverScript.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tumblor::testing::ScriptRun;

// Found from this source file's own path as the compiler saw it, so the source tree must still be
// there when the tests run.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

class RewardScripts : public ::testing::Test {
 protected:
  // Failures are recorded without stopping, so the run is returned even after a bad exit code or a
  // dump that lists errors.
  ScriptRun Run(const std::string& name) {
    ScriptRun run = tumblor::testing::RunDriverScript(kScripts / name, temp.Path());
    EXPECT_EQ(run.exitCode, 0) << name;
    for (const json& dump : run.dumps) EXPECT_TRUE(dump.is_object() && dump["errors"].empty()) << name;
    return run;
  }
  tumblor::testing::TempDir temp{"tumblor-rewards"};
};

// The tile whose caption says "Today", from 1, or 0.
int TodaysTile(const json& dump) {
  // The slashed path is one flat key of the texts object, not a walk through nested ones; a tile
  // that is absent falls back to an empty string and is passed over.
  for (int day = 1; day <= 7; ++day)
    if (dump["texts"].value("RewardScreen/Card/Day" + std::to_string(day) + "/Text", "") == "Today") return day;
  return 0;
}

bool Shows(const json& dump, const std::string& name) {
  const json& active = dump["active"];
  return std::find(active.begin(), active.end(), name) != active.end();
}

struct Step {
  int today, coins, claim;
  const char* rewardTime;  // "" while none is stored
  bool cardOpen = true;    // false once the collect has closed it
};

void ExpectSteps(const ScriptRun& run, std::initializer_list<Step> steps) {
  ASSERT_EQ(run.dumps.size(), steps.size());
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("dump " + std::to_string(index + 1));
    const json& dump = run.dumps[index++];
    EXPECT_EQ(TodaysTile(dump), step.today);
    EXPECT_EQ(dump["coins"], step.coins);
    EXPECT_EQ(dump["settings"].value("REWARDCLAIM", -1), step.claim);
    EXPECT_EQ(dump["settings"].value("REWARDTIME", ""), step.rewardTime);
    EXPECT_EQ(Shows(dump, "RewardScreen"), step.cardOpen);
  }
}

}  // namespace

TEST_F(RewardScripts, DailyStreakStartsOnDayOneGoesOnAcrossAMonthAndRestartsAfterAMissedDay) {
  ExpectSteps(Run("daily_streak.txt"), {{1, 0, 0, ""},
                                        {0, 100, 1, "31/05/24", false},
                                        {2, 100, 1, "31/05/24"},
                                        {0, 250, 2, "01/06/24", false},
                                        {1, 250, 0, "01/06/24"}});
}

TEST_F(RewardScripts, DaySevenAcrossTheNewYearPaysItsGiftAndTheNextClaimIsDayOne) {
  ScriptRun run = Run("daily_year_end.txt");
  ExpectSteps(run, {{7, 0, 6, "31/12/24"}, {0, 1999, 0, "01/01/25", false}});
  // Two of each on a fresh install, and five more of each.
  EXPECT_EQ(run.dump["settings"]["HammerPower"], 7);
  EXPECT_EQ(run.dump["settings"]["SettingPower"], 7);
}

TEST_F(RewardScripts, AQuestAtItsTargetPays55OnceAndThenShowsDone) {
  ScriptRun run = Run("quest_claim.txt");
  ASSERT_EQ(run.dumps.size(), 3u);
  const char* kScore = "QuestScreen/Card/Quest3/Score";
  const char* kDone = "QuestScreen/Card/Quest3/Done";
  EXPECT_EQ(run.dumps[0]["texts"][kScore], "300/300");
  // Texts the player can't see are left out of the dump, so a missing key means the done mark is
  // hidden.
  EXPECT_FALSE(run.dumps[0]["texts"].contains(kDone));
  // Dump 1 follows the first press and dump 2 the second; the same 55 coins in both show that the
  // second press paid nothing.
  for (int after : {1, 2}) {
    SCOPED_TRACE("press " + std::to_string(after));
    EXPECT_EQ(run.dumps[after]["coins"], 55);
    EXPECT_TRUE(run.dumps[after]["texts"].contains(kDone));
    EXPECT_EQ(run.dumps[after]["settings"]["Done_Merge250BlockQuest"], 1);
  }
}

TEST_F(RewardScripts, TheWheelsFirstWaitCountsDownFromAMinuteThroughAReopening) {
  ScriptRun run = Run("wheel_wait.txt");
  ASSERT_EQ(run.dumps.size(), 4u);
  const char* kTimer = "SpinScreen/Card/timerText";
  // The null entry stands for a timer that is gone because the wait has ended.
  const char* shown[] = {"01:00", "00:30", "00:19", nullptr};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("dump " + std::to_string(i + 1));
    const json& texts = run.dumps[i]["texts"];
    if (shown[i])
      EXPECT_EQ(texts.value(kTimer, "<hidden>"), shown[i]);
    else
      EXPECT_FALSE(texts.contains(kTimer));
    EXPECT_EQ(texts.value("SpinScreen/Card/SpinStop/Caption", ""), "STOP");
  }
}

namespace {

struct Stock {
  int coins, hammers, swaps;
};

Stock StockOf(const json& dump) {
  return {dump["coins"].get<int>(), dump["powers"]["hammer"].get<int>(), dump["powers"]["swap"].get<int>()};
}

// The segment named in the log by the wheel's last stop, or 0.
int LastWheelSegment(const json& dump) {
  // The whole log is read and a later match replaces an earlier one, so the last stop wins; 0 is
  // free to mean none because segments start at 1.
  int segment = 0;
  for (const json& line : dump["log"]) {
    const std::string text = line.get<std::string>();
    // The prefix is 14 characters long, so "Wheel segment 7" leaves "7" to convert.
    if (text.starts_with("Wheel segment ")) segment = std::stoi(text.substr(14));
  }
  return segment;
}

const char* kStopButton = "SpinStop";

}  // namespace

TEST_F(RewardScripts, ADoubledDaySevenAfterAPaidVideoPaysTwiceItsGift) {
  ScriptRun run = Run("daily_doubled.txt");
  ExpectSteps(run, {{7, 0, 6, "31/12/24"}, {7, 3998, 0, "01/01/25"}, {0, 3998, 0, "01/01/25", false}});
  EXPECT_EQ(run.dumps[1]["adsim"]["google"]["rewarded"]["rewards"], 1);
  const Stock before = StockOf(run.dumps[0]), after = StockOf(run.dumps[2]);
  EXPECT_EQ(after.hammers - before.hammers, 10);
  EXPECT_EQ(after.swaps - before.swaps, 10);
}

TEST_F(RewardScripts, ClaimTwiceBeforeItsVideoHasLoadedLooksWaitingAndAnswersAPressWithAToast) {
  ScriptRun run = Run("daily_doubled_early.txt");
  ASSERT_EQ(run.dumps.size(), 4u);
  const char* kNote = "RewardScreen/Card/Claim2X/Watch";
  auto toast = [](const json& dump) {
    return Shows(dump, "Bubble") ? dump["texts"].value("Toast/Bubble/Text", "") : std::string();
  };
  const json &waiting = run.dumps[0], &pressed = run.dumps[1], &loaded = run.dumps[2], &paid = run.dumps[3];
  EXPECT_EQ(waiting["texts"].value(kNote, ""), "NO VIDEO YET");
  EXPECT_EQ(toast(waiting), "");
  EXPECT_EQ(toast(pressed), "No video available right now");
  EXPECT_EQ(pressed["settings"].value("REWARDTIME", ""), "") << "the day is still to claim";
  EXPECT_EQ(loaded["texts"].value(kNote, ""), "\u25B6 VIDEO");
  // The press once it looks live plays the video and doubles the gift.
  EXPECT_EQ(paid["adsim"]["google"]["rewarded"]["rewards"], 1);
  EXPECT_EQ(paid["settings"].value("REWARDTIME", ""), "01/05/24");
  EXPECT_EQ(paid["texts"].value("RewardScreen/ClaimPanel/Card/collectItemList/Coins/Amount", ""), "200");
}

TEST_F(RewardScripts, TheWheelAfterAPaidVideoPaysItsSegmentsPrizeAtOnceAndWaitsFromAMinute) {
  ScriptRun run = Run("wheel_paid.txt");
  ASSERT_EQ(run.dumps.size(), 4u);
  const json &ready = run.dumps[0], &turning = run.dumps[1], &rested = run.dumps[2], &later = run.dumps[3];
  EXPECT_EQ(LastWheelSegment(turning), 0);
  const int segment = LastWheelSegment(rested);
  ASSERT_GE(segment, 1);
  ASSERT_LE(segment, 12);
  // The prize written on the segment is what the balance or the power-up stock gains.
  const int shown = std::stoi(rested["texts"]
                                  .value("SpinScreen/Card/wheel/Segment" + std::to_string(segment) + "/Amount", "-1"));
  // Paid with the video, before the wheel rests: the rest only shows it.
  const Stock before = StockOf(ready), after = StockOf(turning);
  EXPECT_EQ(StockOf(rested).coins, after.coins);
  const bool hammers = segment == 6 || segment == 12, swaps = segment == 3 || segment == 9;
  EXPECT_EQ(after.coins - before.coins, hammers || swaps ? 0 : shown) << "segment " << segment;
  EXPECT_EQ(after.hammers - before.hammers, hammers ? shown : 0) << "segment " << segment;
  EXPECT_EQ(after.swaps - before.swaps, swaps ? shown : 0) << "segment " << segment;
  EXPECT_EQ(turning["settings"]["Complete1SpinQuest"], 1);
  const char* kTimer = "SpinScreen/Card/timerText";
  EXPECT_FALSE(turning["texts"].contains(kTimer));
  EXPECT_EQ(rested["texts"].value(kTimer, "<hidden>"), "01:00");
  EXPECT_EQ(later["texts"].value(kTimer, "<hidden>"), "00:30");
  EXPECT_EQ(StockOf(later).coins, after.coins);
}

TEST_F(RewardScripts, AVideoClosedEarlyPaysNothingAndLeavesTheStopButtonUsable) {
  ScriptRun run = Run("wheel_unpaid.txt");
  ASSERT_EQ(run.dumps.size(), 4u);
  const json &ready = run.dumps[0], &watching = run.dumps[1], &closed = run.dumps[2], &paid = run.dumps[3];
  auto shown = [](const json& dump) {
    for (const json& name : dump["active"]) if (name == kStopButton) return true;
    return false;
  };
  EXPECT_TRUE(shown(ready));
  // The button is away while the video plays, which keeps a second press from asking for another
  // one.
  EXPECT_FALSE(shown(watching));
  EXPECT_TRUE(shown(closed));
  EXPECT_EQ(closed["adsim"]["google"]["rewarded"]["rewards"], 0);
  EXPECT_EQ(LastWheelSegment(closed), 0);
  const Stock start = StockOf(ready), afterClose = StockOf(closed);
  // Compared with the stock before the video, so the check holds whatever the script began with.
  EXPECT_EQ(afterClose.coins, start.coins);
  EXPECT_EQ(afterClose.hammers, start.hammers);
  EXPECT_EQ(afterClose.swaps, start.swaps);
  EXPECT_FALSE(closed["texts"].contains("SpinScreen/Card/timerText"));
  // The button answered the second press: that video paid and the wheel stopped.
  EXPECT_EQ(paid["adsim"]["google"]["rewarded"]["rewards"], 1);
  EXPECT_GE(LastWheelSegment(paid), 1);
}

TEST_F(RewardScripts, TheDaysFirstStartReachesItsFirstDropInThreeTaps) {
  const std::vector<std::string> taps = tumblor::testing::InputLines(kScripts / "first_drop_three_taps.txt");
  ASSERT_EQ(taps.size(), 3u) << "CLAIM, COLLECT, the drop, and nothing else";
  ScriptRun run = Run("first_drop_three_taps.txt");
  ASSERT_EQ(run.dumps.size(), 4u);
  const json &start = run.dumps[0], &claimed = run.dumps[1], &collected = run.dumps[2], &dropped = run.dumps[3];
  using tumblor::testing::ButtonsAt;
  using tumblor::testing::TapPoint;

  EXPECT_TRUE(Shows(start, "RewardScreen"));
  EXPECT_FALSE(Shows(start, "TapToPlayScreen"));  // the reward stands in its place
  EXPECT_EQ(ButtonsAt(start, TapPoint(taps[0])), std::vector<std::string>{"Claim"});

  EXPECT_EQ(claimed["settings"].value("REWARDTIME", ""), "01/05/24");
  EXPECT_EQ(ButtonsAt(claimed, TapPoint(taps[1])), std::vector<std::string>{"Collect"});

  // Paid, and the reward gone with no cover after it: the top panel is back to the menu button.
  EXPECT_EQ(collected["coins"].get<int>(), start["coins"].get<int>() + 100);
  for (const char* gone : {"RewardScreen", "TapToPlayScreen", "closeBtn"}) EXPECT_FALSE(Shows(collected, gone)) << gone;
  EXPECT_TRUE(Shows(collected, "menuBtn"));

  EXPECT_EQ(taps[2], "drop 2");
  auto bricks = [](const json& dump, int column) {
    int count = 0;
    for (const json& number : dump["board"][column]) count += number.get<int>() > 0;
    return count;
  };
  EXPECT_EQ(bricks(collected, 2), 0);
  EXPECT_EQ(bricks(dropped, 2), 1);
  EXPECT_EQ(dropped["adsim"]["google"]["interstitial"]["shows"], 0);
}

// A run closed while a reward's pop-up is still to come (or still up), and the game started
// again in the same data folder: the reward is there, as the closed run last showed it.
TEST_F(RewardScripts, ARewardClaimedBeforeTheGameIsClosedIsThereWhenItStartsAgain) {
  struct Case {
    const char* script;
    Stock gained;  // over the fresh install's 0 coins and 2 of each tool; -1 for the wheel's segment
    const char* counter;  // a stored mark of the claim, 1 after it
  };
  const Case cases[] = {
      {"daily_claim_quit.txt", {100, 0, 0}, "REWARDCLAIM"},
      {"daily_doubled_quit.txt", {200, 0, 0}, "REWARDCLAIM"},
      {"wheel_quit.txt", {-1, -1, -1}, "Complete1SpinQuest"},
      {"quest_claim_quit.txt", {55, 0, 0}, "Done_Merge250BlockQuest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptRun closed = tumblor::testing::RunDriverScript(kScripts / c.script, temp.Path());
    ScriptRun again =
        tumblor::testing::RunDriverScript(kScripts / "rewards_start_again.txt", temp.Path(), "", c.script);
    ASSERT_EQ(closed.exitCode, 0);
    ASSERT_EQ(again.exitCode, 0);
    const Stock shown = StockOf(closed.dump), found = StockOf(again.dump);
    EXPECT_EQ(found.coins, shown.coins);
    EXPECT_EQ(found.hammers, shown.hammers);
    EXPECT_EQ(found.swaps, shown.swaps);
    EXPECT_EQ(again.dump["settings"].value(c.counter, -1), 1);
    if (c.gained.coins >= 0) {
      EXPECT_EQ(found.coins, c.gained.coins);
      EXPECT_EQ(found.hammers, 2 + c.gained.hammers);
      EXPECT_EQ(found.swaps, 2 + c.gained.swaps);
    } else {
      // The wheel's run dumps before its video too: the prize was stored before the wheel rested.
      const Stock ready = StockOf(closed.dumps.front());
      EXPECT_GT(found.coins - ready.coins + found.hammers - ready.hammers + found.swaps - ready.swaps, 0);
      EXPECT_EQ(LastWheelSegment(closed.dump), 0) << "closed before the wheel rested";
    }
  }
}
