// How the screens come and go, through the built game's driver: the scripts in scripts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using tumblor::testing::ScriptRun;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

bool Has(const Json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }
bool IsActive(const Json& dump, const std::string& name) { return Has(dump.at("active"), name); }

int Count(const Json& dump, const std::string& line) {
  const Json& log = dump.at("log");
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

class UiScripts : public tumblor::testing::ScriptFixture {
 protected:
  UiScripts() : ScriptFixture(kScripts) {}
};

TEST_F(UiScripts, AClosedDialogTakesNoTapAtOnceAndLeavesThePictureAfterItsFade) {
  ScriptRun run = Run("dialog_fade_out.txt", 4);
  ASSERT_EQ(run.dumps.size(), 4u);
  const Json& open = run.dumps[0];
  ASSERT_TRUE(IsActive(open, "MenuScreen"));
  EXPECT_EQ(open["fading"], Json::array());
  // The script's tap is on NEW GAME while the menu is open.
  const Json& replay = open["rects"]["Replay"];
  EXPECT_TRUE(replay["x"] <= 540 && replay["x"].get<float>() + replay["width"].get<float>() >= 540);
  EXPECT_TRUE(replay["y"] <= 390 && replay["y"].get<float>() + replay["height"].get<float>() >= 390);

  const Json& closed = run.dumps[1];
  EXPECT_FALSE(IsActive(closed, "MenuScreen"));
  EXPECT_FALSE(closed["rects"].contains("Replay"));
  EXPECT_EQ(closed["fading"], Json::array({"MenuScreen"}));

  const Json& tapped = run.dumps[2];
  EXPECT_EQ(tapped["fading"], Json::array({"MenuScreen"})) << "the tap came while it was still drawn";
  EXPECT_FALSE(IsActive(tapped, "restartScreen"));
  EXPECT_EQ(Count(tapped, "OnDown : False"), Count(closed, "OnDown : False") + 1) << "the board under it took the tap";

  EXPECT_EQ(run.dumps[3]["fading"], Json::array());
}

TEST_F(UiScripts, TheGameOverScreenIsSeenBeforeAnyInterstitialWhichComesOnLeavingIt) {
  ScriptRun run = Run("game_over_then_ad.txt", 4);
  ASSERT_EQ(run.dumps.size(), 4u);
  auto shows = [](const Json& dump) { return dump["adsim"]["google"]["interstitial"]["shows"].get<int>(); };
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    const Json& over = run.dumps[i];
    EXPECT_TRUE(over["flags"]["gameOver"]);
    EXPECT_TRUE(IsActive(over, "gameoverScreen"));
    EXPECT_FALSE(IsActive(over, "SimulatedAdCard"));
    EXPECT_FALSE(IsActive(over, "AdLoading"));
    EXPECT_EQ(shows(over), 0);
  }
  const Json& left = run.dumps[2];
  EXPECT_FALSE(IsActive(left, "gameoverScreen"));
  EXPECT_TRUE(IsActive(left, "TapToPlayScreen"));
  EXPECT_TRUE(IsActive(left, "SimulatedAdCard"));
  EXPECT_EQ(shows(left), 1);
  EXPECT_FALSE(left["flags"]["gameOver"]) << "a new game waits behind the cover";
  // The cover's own tap right after is inside the frequency cap: one ad for one game over.
  const Json& next = run.dumps[3];
  EXPECT_EQ(shows(next), 1);
  EXPECT_EQ(next["ads"]["google"]["capped"], left["ads"]["google"]["capped"].get<int>() + 1);
  EXPECT_FALSE(IsActive(next, "TapToPlayScreen"));
}

TEST_F(UiScripts, ANewBestCelebratesOncePerGame) {
  ScriptRun run = Run("new_best_once.txt", 6);
  ASSERT_EQ(run.dumps.size(), 6u);
  struct Step {
    int score, celebrations;
    bool banner;
  };
  // Under the best; passing it; the banner gone within a second; past it again (no more);
  // a new game; its own first pass.
  const Step steps[] = {{4, 0, false}, {36, 1, true}, {36, 1, false}, {44, 1, false}, {0, 1, false}, {124, 2, true}};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["score"], steps[i].score);
    const Json& log = dump["log"];
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const Json& line) { return line.get<std::string>().rfind("NewBest : ", 0) == 0; }),
              steps[i].celebrations);
    EXPECT_EQ(IsActive(dump, "NewBest"), steps[i].banner);
  }
  EXPECT_EQ(Count(run.dumps[1], "NewBest : 36"), 1);
  // The second game passed the first game's 44 on its way to 124, and said so there.
  EXPECT_EQ(Count(run.dumps[5], "NewBest : 60"), 1);
  for (const Json& dump : run.dumps) EXPECT_FALSE(dump["rects"].contains("NewBest")) << "it takes no tap";
}

TEST_F(UiScripts, APurchasePlaysItsFlourishBrieflyAndATryOnDoesNot) {
  ScriptRun run = Run("purchase_flourish.txt", 7);
  ASSERT_EQ(run.dumps.size(), 7u);
  const int coins[] = {1200, 700, 700, 400, 400, 100, 100};
  const bool flourish[] = {false, true, false, true, false, true, false};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.dumps[i]["coins"], coins[i]);
    EXPECT_EQ(IsActive(run.dumps[i], "PurchaseFlourish"), flourish[i]);
  }
  EXPECT_TRUE(run.dumps[1]["theme"]["panelOpen"]) << "the chooser stays open under it";
  EXPECT_EQ(run.dumps[5]["selector"]["owned"], true);
}

}  // namespace

// ---- One close rule ------------------------------------------------------------------------

namespace {

// Where the close of every screen is drawn: the top bar's corner, in place of the menu button.
const Json kClosePlace = {{"x", 30.0}, {"y", 1770.0}, {"width", 130.0}, {"height", 130.0}};

// The one tap each script closes with: always the same place.
std::pair<float, float> ScriptsCloseTap(const std::string& script) {
  std::string tap;
  for (const std::string& line : tumblor::testing::InputLines(kScripts / script))
    if (line.rfind("tap ", 0) == 0) {
      if (!tap.empty() && line != tap) ADD_FAILURE() << script << " taps elsewhere: " << line;
      tap = line;
    }
  return tumblor::testing::TapPoint(tap);
}

}  // namespace

TEST_F(UiScripts, EveryScreenAMenuEntryOpensClosesBackToTheMenuThroughOneCloseInOnePlace) {
  ScriptRun run = Run("close_from_menu.txt", 17);
  ASSERT_EQ(run.dumps.size(), 17u);
  const auto tap = ScriptsCloseTap("close_from_menu.txt");
  struct Case {
    const char* screen;  // as the dump names it open
    const char* close;   // the close drawn in the bar's corner
  };
  const Case cases[] = {{"QuestScreen", "Close"},      {"RewardScreen", "Close"},  {"recordScreen", "Close"},
                        {"LeaderboardScreen", "Close"}, {"SpinScreen", "Close"},    {"rateUsScreen", "Close"},
                        {"restartScreen", "Close"},     {"Content", "ThemesClose"}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.screen);
    const Json &open = run.dumps[2 * i], &closed = run.dumps[2 * i + 1];
    EXPECT_TRUE(IsActive(open, c.screen));
    EXPECT_FALSE(IsActive(open, "MenuScreen"));
    // The one button there is the close, live, and the bar shows no other.
    EXPECT_EQ(tumblor::testing::ButtonsAt(open, tap), std::vector<std::string>{c.close});
    EXPECT_EQ(open["rects"][c.close], kClosePlace);
    EXPECT_FALSE(IsActive(open, "menuBtn"));

    EXPECT_FALSE(IsActive(closed, c.screen));
    EXPECT_TRUE(IsActive(closed, "MenuScreen"));
    EXPECT_EQ(tumblor::testing::ButtonsAt(closed, tap), std::vector<std::string>{"Close"});
  }
  // The menu's own close goes back to the board.
  const Json& board = run.dumps.back();
  EXPECT_FALSE(IsActive(board, "MenuScreen"));
  EXPECT_EQ(tumblor::testing::ButtonsAt(board, tap), std::vector<std::string>{"Menu"});
  EXPECT_EQ(board["rects"]["Menu"], kClosePlace);
}

TEST_F(UiScripts, WhatOpensFromTheBoardClosesToItAndTheBarShowsNoButtonOutOfReach) {
  ScriptRun run = Run("close_to_board.txt", 8);
  ASSERT_EQ(run.dumps.size(), 8u);
  const auto tap = ScriptsCloseTap("close_to_board.txt");
  auto barButtons = [](const Json& dump) {
    return std::vector<bool>{IsActive(dump, "menuBtn"), IsActive(dump, "closeBtn")};
  };
  const std::vector<bool> menu{true, false}, close{false, true}, none{false, false};
  const Json &reward = run.dumps[0], &board = run.dumps[1], &over = run.dumps[2], &cover = run.dumps[3],
             &menuOverCover = run.dumps[4], &coverAgain = run.dumps[5], &form = run.dumps[6], &played = run.dumps[7];

  // The start-up reward in place of the cover; its close leaves the board ready, no cover.
  EXPECT_TRUE(IsActive(reward, "RewardScreen"));
  EXPECT_EQ(barButtons(reward), close);
  EXPECT_FALSE(IsActive(board, "RewardScreen"));
  EXPECT_FALSE(IsActive(board, "TapToPlayScreen"));
  EXPECT_EQ(barButtons(board), menu);

  // The game-over card and the start form: no bar button that could not be reached.
  EXPECT_TRUE(over["flags"]["gameOver"]);
  EXPECT_TRUE(IsActive(over, "gameoverScreen"));
  EXPECT_EQ(barButtons(over), none);
  EXPECT_TRUE(IsActive(form, "StartFormScreen"));
  EXPECT_EQ(barButtons(form), none);
  EXPECT_EQ(barButtons(played), menu);

  // Over the new game's cover the menu button opens the menu, whose close goes back to the cover.
  EXPECT_TRUE(IsActive(cover, "TapToPlayScreen"));
  EXPECT_EQ(barButtons(cover), menu);
  EXPECT_TRUE(IsActive(menuOverCover, "MenuScreen"));
  EXPECT_TRUE(IsActive(menuOverCover, "TapToPlayScreen"));
  EXPECT_FALSE(IsActive(coverAgain, "MenuScreen"));
  EXPECT_TRUE(IsActive(coverAgain, "TapToPlayScreen"));
  EXPECT_EQ(barButtons(coverAgain), menu);
  EXPECT_EQ(tap, (std::pair<float, float>{95, 1835}));
}
