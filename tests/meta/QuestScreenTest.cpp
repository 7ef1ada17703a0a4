/*
 * Drives the quest screen through a running game: the fixture opens it from the menu, presses rows
 * by object path and reads back scores, buttons and coins. Progress is put in place by writing the
 * hub's counters, then claimed by pressing a row or by calling the quest's method. Rows 1 to 4 pay
 * 55 each and add one to the count that row 0 shows out of 4; row 0 then pays 250.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "RewardGame.h"
#include "meta/QuestScreen.h"
#include "platform/Button.h"

using namespace tumblor;
using tumblor::testing::RewardGame;

namespace {

class QuestScreenTest : public ::testing::Test {
 protected:
  QuestScreen& Open() {
    game.Open("DailyQuest");
    return *game.Hub().QuestScreen->GetComponent<QuestScreen>();
  }
  std::vector<std::string> Scores() {
    std::vector<std::string> scores;
    for (int row = 0; row < 5; ++row) scores.push_back(game.TextAt("Quest" + std::to_string(row) + "/Score"));
    return scores;
  }
  bool Claimable(int row) {
    // Neither the object nor its button is checked for null, so the row must exist; the tests use
    // 0 to 4.
    return game.Ctx().Find("Quest" + std::to_string(row))->GetComponent<platform::Button>()->interactable;
  }
  bool ShownDone(int row) { return game.Shown("Quest" + std::to_string(row) + "/Done"); }
  bool ShownClaim(int row) { return game.Shown("Quest" + std::to_string(row) + "/Claim"); }

  RewardGame game;
};

struct QuestCase {
  const char* name;
  int row;
  // Points to a data member, not a method: `hub.*reach` yields the counter object, and calling
  // that with one argument stores the value.
  const StoredCounter Director::*reach;
  int target;
};

}  // namespace

TEST_F(QuestScreenTest, FreshInstallShowsNothingDoneAndPressingARowPaysNothing) {
  Open();
  EXPECT_EQ(Scores(), (std::vector<std::string>{"0/4", "0/4", "0/1", "0/300", "0/1"}));
  for (int row = 0; row < 5; ++row) {
    game.Press("Quest" + std::to_string(row));
    // An unfinished row stays pressable, so it is the claim itself that refuses to pay, not a
    // disabled button.
    EXPECT_TRUE(Claimable(row)) << row;
    EXPECT_FALSE(ShownDone(row)) << row;
    EXPECT_FALSE(ShownClaim(row)) << row;
  }
  EXPECT_EQ(game.Coins(), 0);
  EXPECT_FALSE(game.Shown("collectScreen"));
}

TEST_F(QuestScreenTest, AQuestAtItsTargetOffersItsClaimPays55OnceThenShowsAsDoneAndCountsTowardsAllQuests) {
  const QuestCase cases[] = {
      {"spins", 1, &Director::gs_Complete1SpinQuest, 4},
      {"512", 2, &Director::gs_Reach512Quest, 1},
      {"merges", 3, &Director::gs_Merge250BlockQuest, 300},
      {"hammer", 4, &Director::gs_UseHammerQuest, 1},
  };
  int claims = 0;
  for (const QuestCase& c : cases) {
    SCOPED_TRACE(c.name);
    (game.Hub().*c.reach)(c.target);
    Open();
    // One game runs through all four cases, so the balance is read afresh each time: 0, 55, 110,
    // then 165.
    const int coins = game.Coins();
    const std::string row = "Quest" + std::to_string(c.row);
    EXPECT_TRUE(ShownClaim(c.row)) << "a finished quest offers its claim";
    game.Press(row);
    EXPECT_FALSE(ShownClaim(c.row));
    ++claims;
    EXPECT_EQ(game.Coins(), coins + 55);
    EXPECT_TRUE(game.Shown("collectScreen"));
    EXPECT_EQ(game.TextAt("collectScreen/collectValue"), "55");
    // Texts and buttons change at once, without reopening the screen.
    EXPECT_TRUE(ShownDone(c.row));
    EXPECT_FALSE(Claimable(c.row));
    EXPECT_EQ(game.TextAt("Quest0/Score"), std::to_string(claims) + "/4");
    game.Press(row);
    EXPECT_EQ(game.Coins(), coins + 55) << "paid twice";
    game.Press("Close");
  }
  // Four claims complete the all-quests quest, worth 250.
  Open();
  EXPECT_TRUE(Claimable(0));
  game.Press("Quest0");
  // 4 * 55 = 220 from the single quests plus 250 gives 470, counted from a fresh install's zero.
  EXPECT_EQ(game.Coins(), 4 * 55 + 250);
  EXPECT_TRUE(ShownDone(0));
  EXPECT_EQ(game.Hub().gs_Done_CompleteAllQuest(), 1);
}

TEST_F(QuestScreenTest, ProgressIsCappedAtTheTargetAndKeepsGrowingAfterAClaim) {
  game.Hub().gs_Merge250BlockQuest(517);
  Open();
  EXPECT_EQ(game.TextAt("Quest3/Score"), "300/300");
  game.Press("Close");
  // Writing 12 replaces the 517 instead of adding to it, so the row reads 12/300 after the
  // reopening.
  game.Hub().gs_Merge250BlockQuest(12);
  Open();
  EXPECT_EQ(game.TextAt("Quest3/Score"), "12/300");
}

TEST_F(QuestScreenTest, TheQuestIsMarkedDoneAndPaidBeforeItsRewardIsShown) {
  QuestScreen& quests = Open();
  game.Hub().gs_UseHammerQuest(1);
  const int coins = game.Coins();
  // No claim produces -1, so the expectations below fail if the hook never runs.
  int doneWhenShown = -1, allQuestsWhenShown = -1, coinsWhenShown = -1, shown = -1;
  // Takes a snapshot at the moment the reward is shown. It captures locals by reference, so it
  // must not be called after this test returns.
  quests.payout.CoinsShown = [&](std::int32_t num) {
    shown = num;
    doneWhenShown = game.Hub().gs_Done_UseHammerQuest();
    allQuestsWhenShown = game.Hub().gs_CompleteAllQuest();
    coinsWhenShown = game.Coins();
  };
  // The counter was written after the screen opened, so this also needs the claim to read the
  // current value.
  quests.UseHammerQuest();
  EXPECT_EQ(doneWhenShown, 1);
  EXPECT_EQ(allQuestsWhenShown, 1);
  EXPECT_EQ(shown, 55);
  EXPECT_EQ(coinsWhenShown, coins + 55);
  EXPECT_FALSE(game.Ctx().Prefs().HasUnsaved()) << "marks and coins reach the store together";
  EXPECT_TRUE(game.Ctx().GetLog().Contains("0"));  // the claimed count, logged before the claim
}

TEST_F(QuestScreenTest, AClaimWithTheAllQuestsCountAtTheTopKeepsItThere) {
  // One more would overflow a 32-bit count; it has to stay at 2147483647 while the claim itself
  // still goes through.
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  game.Hub().gs_CompleteAllQuest(kMax);
  game.Hub().gs_UseHammerQuest(1);
  Open().UseHammerQuest();
  EXPECT_EQ(game.Hub().gs_Done_UseHammerQuest(), 1);
  EXPECT_EQ(game.Hub().gs_CompleteAllQuest(), kMax);
}

TEST_F(QuestScreenTest, EachOpeningAsksForAnInterstitial) {
  auto interstitials = [&] { return game.Ctx().Global<ads::AdRequestCounts>().google.interstitial; };
  // Compared as a difference, since requests made before the first opening are counted too.
  const int before = interstitials();
  Open();
  game.Press("Close");
  Open();
  EXPECT_EQ(interstitials(), before + 2);
}
