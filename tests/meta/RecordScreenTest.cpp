/*
 * Checks that the record screen shows its six counters as they stand when it opens, and that each
 * opening requests one interstitial. Counters are moved by real merges on the board or written
 * directly, then the screen is opened and its texts are read in one fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdRequestCounts.h"
#include "meta/RecordScreen.h"
#include "ui/MenuGame.h"

using tumblor::RecordScreen;
using tumblor::testing::MenuGame;

namespace {

class RecordScreenTest : public ::testing::Test {
 protected:
  // Its close goes back to the menu, which then is open already.
  RecordScreen& Open() {
    if (!game.Shown("MenuScreen")) game.Press("Menu");
    game.Press("Record");
    return *game.Hub().recordScreen->GetComponent<RecordScreen>();
  }

  // Drops `number` on a brick of the same number alone at the bottom of `column`.
  void MergeTo(int column, int number) {
    game.DismissAds();
    // Two halves make the number: for 1024, a placed 512 meets a dropped 512. The number must
    // therefore be even and the column empty.
    game.game.Controller().PlaceBrick({column, 0}, number / 2);
    game.game.Controller().selectedNumber(number / 2);
    game.game.Drop(column);
    ASSERT_TRUE(game.game.Settle());
    ASSERT_EQ(game.game.NumberAt(column, 0), number);
  }

  // Order: global rank, infinity, 1024, 2048, 4096, 8192. A null text gives "<unset>", so later
  // entries keep their positions.
  static std::vector<std::string> Texts(const RecordScreen& r) {
    std::vector<std::string> texts;
    for (auto* text :
         {&r.text_RankGlobal, &r.text_TotalInfinity, &r.text_1024, &r.text_2048, &r.text_4096, &r.text_8192})
      texts.push_back(*text ? (*text)->text : "<unset>");
    return texts;
  }

  int Interstitials() { return game.Ctx().Global<ads::AdRequestCounts>().google.interstitial; }

  MenuGame game;
};

}  // namespace

TEST_F(RecordScreenTest, FreshInstallShowsZerosAndAsksForAnAdEachTimeItAppears) {
  int before = Interstitials();
  auto& records = Open();
  EXPECT_EQ(Texts(records), std::vector<std::string>(6, "0"));
  // Showing a zero must not store one.
  EXPECT_FALSE(game.Ctx().Prefs().HasKey("RankGlobal"));
  EXPECT_EQ(Interstitials(), before + 1);
  game.Press("Close");
  Open();
  EXPECT_EQ(Interstitials(), before + 2);
}

TEST_F(RecordScreenTest, ShowsTheCountersAsTheyAreWhenItAppears) {
  MergeTo(0, 4);
  MergeTo(2, 8);
  EXPECT_EQ(Texts(Open()), (std::vector<std::string>{"12", "0", "0", "0", "0", "0"}));
  game.Press("Close");  // back to the menu
  game.Press("Close");  // and to the board

  // The rank adds up the merged numbers: 4 + 8 = 12, then 12 + 1024 = 1036, and the 1024 counter
  // goes to 1.
  MergeTo(4, 1024);
  EXPECT_EQ(Texts(Open()), (std::vector<std::string>{"1036", "0", "1", "0", "0", "0"}));
}

// All values differ, so two swapped texts would show. The 16384 counter feeds the infinity text,
// hence 13 in second place.
TEST_F(RecordScreenTest, EachCounterReachesItsOwnText) {
  auto& hub = game.Hub();
  hub.r_1024(3);
  hub.r_2048(5);
  hub.r_4096(7);
  hub.r_8192(11);
  hub.r_16384(13);
  game.Ctx().Prefs().SetInt("RankGlobal", 123456);
  EXPECT_EQ(Texts(Open()), (std::vector<std::string>{"123456", "13", "3", "5", "7", "11"}));
}
