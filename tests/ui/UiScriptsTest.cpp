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

// The directory is derived from the source path known at compile time, so the scripts must still
// be there when the tests run.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

bool Has(const Json& list, const std::string& name) { return std::find(list.begin(), list.end(), name) != list.end(); }
// at() throws when the dump has no "active" list, so a malformed dump fails the test instead of
// reading as an inactive screen.
bool IsActive(const Json& dump, const std::string& name) { return Has(dump.at("active"), name); }

// Only whole lines that match exactly are counted, over the entire log of the dump.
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
  // This has to be an ASSERT, since the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(run.dumps.size(), 4u);
  const Json& open = run.dumps[0];
  ASSERT_TRUE(IsActive(open, "MenuScreen"));
  EXPECT_EQ(open["fading"], Json::array());
  // The script's tap is on NEW GAME while the menu is open.
  const Json& replay = open["rects"]["Replay"];
  // The point (540, 390) must lie within the button, edges included: x = 400 with width 280 spans
  // 400..680 and passes. If the layout moved the button away, the tap would miss it anyway and the
  // later checks would prove nothing.
  EXPECT_TRUE(replay["x"] <= 540 && replay["x"].get<float>() + replay["width"].get<float>() >= 540);
  EXPECT_TRUE(replay["y"] <= 390 && replay["y"].get<float>() + replay["height"].get<float>() >= 390);

  const Json& closed = run.dumps[1];
  // Closing takes effect in two stages: the screen leaves the active list and its button loses its
  // rect at once, while its name stays under "fading" until the picture is gone.
  EXPECT_FALSE(IsActive(closed, "MenuScreen"));
  EXPECT_FALSE(closed["rects"].contains("Replay"));
  EXPECT_EQ(closed["fading"], Json::array({"MenuScreen"}));

  const Json& tapped = run.dumps[2];
  EXPECT_EQ(tapped["fading"], Json::array({"MenuScreen"})) << "the tap came while it was still drawn";
  EXPECT_FALSE(IsActive(tapped, "restartScreen"));
  // The log keeps growing from dump to dump, so the tap shows up as exactly one more line than
  // before.
  EXPECT_EQ(Count(tapped, "OnDown : False"), Count(closed, "OnDown : False") + 1) << "the board under it took the tap";

  EXPECT_EQ(run.dumps[3]["fading"], Json::array());
}

TEST_F(UiScripts, TheGameOverScreenIsSeenBeforeAnyInterstitialWhichComesOnLeavingIt) {
  ScriptRun run = Run("game_over_then_ad.txt", 4);
  ASSERT_EQ(run.dumps.size(), 4u);
  auto shows = [](const Json& dump) { return dump["adsim"]["google"]["interstitial"]["shows"].get<int>(); };
  // Two successive dumps must both show the screen without an ad, so an interstitial that merely
  // arrives late is caught as well.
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
  // The cover's own tap right after is no break: one ad for one game over.
  const Json& next = run.dumps[3];
  EXPECT_EQ(shows(next), 1);
  // The refused request is still counted: shows stays at 1 while capped goes up by one.
  EXPECT_EQ(next["ads"]["google"]["capped"], left["ads"]["google"]["capped"].get<int>() + 1);
  EXPECT_FALSE(IsActive(next, "TapToPlayScreen"));
}

TEST_F(UiScripts, AGameOverShowsTheFullRowForABeatThenACardThatSaysWhetherTheBestFell) {
  ScriptRun run = Run("game_over_record.txt", 5);
  ASSERT_EQ(run.dumps.size(), 5u);
  const std::string kCard = "gameoverScreen/Card/";
  auto cardShown = [&](const Json& dump) { return dump["texts"].contains(kCard + "Title"); };
  struct Step {
    const char* what;
    bool card;
    const char* biggest;  // the record's brick, or nullptr when the card has no record
  };
  const Step steps[] = {{"the game's last frame", false, nullptr},
                        {"40 frames into the beat", false, nullptr},
                        {"10 frames after", true, "512"},
                        {"the next game's last frame", false, nullptr},
                        {"a second after", true, nullptr}};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(steps[i].what);
    const Json& dump = run.dumps[i];
    EXPECT_TRUE(dump["flags"]["gameOver"]);
    EXPECT_TRUE(IsActive(dump, "gameoverScreen")) << "it takes every tap from the start";
    EXPECT_EQ(cardShown(dump), steps[i].card);
    EXPECT_EQ(IsActive(dump, "Veil"), steps[i].card) << "the full row is seen undimmed";
    EXPECT_EQ(dump["rects"].contains("RESTART"), steps[i].card);
    EXPECT_EQ(IsActive(dump, "Record"), steps[i].biggest != nullptr);
    if (!steps[i].card) continue;
    // The card's own texts stay, with or without a record.
    EXPECT_EQ(dump["texts"][kCard + "Title"], "GAME OVER");
    EXPECT_EQ(dump["texts"][kCard + "Reason"], "No more room at the top!");
    EXPECT_EQ(dump["texts"][kCard + "ScoreBox/Score"], dump["score"].dump());
    if (!steps[i].biggest) continue;
    EXPECT_EQ(dump["texts"][kCard + "Record/NewBestPill/NewBest"], "\u2605 NEW BEST \u2605");
    EXPECT_EQ(dump["texts"][kCard + "Record/BiggestCaption"], "BIGGEST BRICK");
    EXPECT_EQ(dump["texts"][kCard + "Record/BiggestBrick/Label"], steps[i].biggest);
  }
  EXPECT_EQ(run.dumps[2]["score"], 36);
  EXPECT_EQ(run.dumps[4]["score"], 0);
  EXPECT_EQ(run.dumps[4]["topScore"], 36);
  // The card grows for the record and is its own size again without one: PLAY AGAIN, held to
  // its bottom edge, sits lower on the taller card.
  EXPECT_LT(run.dumps[2]["rects"]["RESTART"]["y"].get<float>(), run.dumps[4]["rects"]["RESTART"]["y"].get<float>());
}

TEST_F(UiScripts, ANewBestCelebratesOncePerGame) {
  ScriptRun run = Run("new_best_once.txt", 6);
  ASSERT_EQ(run.dumps.size(), 6u);
  struct Step {
    int score, celebrations;
    const char* cheer;  // its line under NEW BEST, or nullptr when none plays
  };
  // Under the best; passing it; the cheer gone within two seconds; past it again (no more);
  // a new game; its own first pass.
  const Step steps[] = {{4, 0, nullptr},  {36, 1, "Your best was 10"}, {36, 1, nullptr},
                        {44, 1, nullptr}, {0, 1, nullptr},             {124, 2, "Your best was 44"}};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["score"], steps[i].score);
    const Json& log = dump["log"];
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const Json& line) { return line.get<std::string>().rfind("NewBest : ", 0) == 0; }),
              steps[i].celebrations);
    EXPECT_EQ(IsActive(dump, "Cheer"), steps[i].cheer != nullptr);
    if (!steps[i].cheer) continue;
    EXPECT_EQ(dump["texts"]["Cheer/Headline"], "\u2605 NEW BEST \u2605");
    EXPECT_EQ(dump["texts"]["Cheer/Detail"], steps[i].cheer);
  }
  EXPECT_EQ(Count(run.dumps[1], "NewBest : 36"), 1);
  // The second game passed the first game's 44 on its way to 124, and said so there.
  EXPECT_EQ(Count(run.dumps[5], "NewBest : 60"), 1);
  for (const Json& dump : run.dumps) EXPECT_FALSE(dump["rects"].contains("Cheer")) << "it takes no tap";
}

TEST_F(UiScripts, APurchasePlaysItsFlourishBrieflyAndItsCheerLongerAndATryOnPlaysNeither) {
  ScriptRun run = Run("purchase_flourish.txt", 10);
  ASSERT_EQ(run.dumps.size(), 10u);
  struct Step {
    int coins;
    bool flourish;
    const char* headline;  // of the cheer, or nullptr when none plays
    const char* detail;
  };
  constexpr const char* kUnlocked = "\u2605 UNLOCKED \u2605";
  // Tried on; bought, then a second and two seconds on: a theme, a start number, a mode.
  const Step steps[] = {
      {1200, false, nullptr, nullptr},
      {700, true, kUnlocked, "Lagoon theme"},
      {700, false, kUnlocked, "Lagoon theme"},
      {700, false, nullptr, nullptr},
      {400, true, "\u2605 BIG START \u2605", "Your first brick: 512"},
      {400, false, "\u2605 BIG START \u2605", "Your first brick: 512"},
      {400, false, nullptr, nullptr},
      {100, true, kUnlocked, nullptr},
      {100, false, kUnlocked, nullptr},
      {100, false, nullptr, nullptr},
  };
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["coins"], steps[i].coins);
    EXPECT_EQ(IsActive(dump, "PurchaseFlourish"), steps[i].flourish);
    EXPECT_EQ(IsActive(dump, "Cheer"), steps[i].headline != nullptr);
    if (steps[i].headline) {
      EXPECT_EQ(dump["texts"]["Cheer/Headline"], steps[i].headline);
    }
    if (steps[i].detail) {
      EXPECT_EQ(dump["texts"]["Cheer/Detail"], steps[i].detail);
    }
  }
  EXPECT_TRUE(run.dumps[1]["theme"]["panelOpen"]) << "the chooser stays open under it";
  const Json& mode = run.dumps[7];
  EXPECT_EQ(mode["selector"]["owned"], true);
  // The mode is named as its page names it.
  EXPECT_EQ(mode["texts"]["Cheer/Detail"], mode["texts"]["TopBar/Title"].get<std::string>() + " mode");
}

TEST_F(UiScripts, AQuestsRewardIsCheeredOnceNamingTheQuest) {
  ScriptRun run = Run("quest_cheer.txt", 3);
  ASSERT_EQ(run.dumps.size(), 3u);
  const Json& paid = run.dumps[0];
  EXPECT_EQ(paid["coins"], 55);
  ASSERT_TRUE(IsActive(paid, "Cheer"));
  EXPECT_EQ(paid["texts"]["Cheer/Headline"], "\u2605 QUEST COMPLETE \u2605");
  EXPECT_EQ(paid["texts"]["Cheer/Detail"], "Merge 300 times");
  EXPECT_FALSE(IsActive(run.dumps[1], "Cheer"));
  EXPECT_EQ(run.dumps[2]["coins"], 55);
  EXPECT_FALSE(IsActive(run.dumps[2], "Cheer")) << "nothing paid, nothing cheered";
}

TEST_F(UiScripts, ThePressedColumnShowsAGhostOfTheNextBrickWhereItWouldEnter) {
  ScriptRun run = Run("aim_ghost.txt", 7);
  ASSERT_EQ(run.dumps.size(), 7u);
  struct Step {
    const char* what;
    int column;  // -1: no ghost
  };
  const Step steps[] = {{"pressed on column 1", 1},      {"dragged to column 3", 3},   {"released", -1},
                        {"pressed during the fall", -1}, {"the hammer waiting", -1},   {"aimed by the keyboard", 0},
                        {"dropped by the keyboard", -1}};
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    const Json& dump = run.dumps[i];
    SCOPED_TRACE(steps[i].what);
    const Json& ghost = dump["ghost"];
    if (steps[i].column < 0) {
      EXPECT_TRUE(ghost.is_null());
      continue;
    }
    ASSERT_TRUE(ghost.is_object());
    EXPECT_EQ(ghost["number"], dump["next"]) << "the brick about to drop";
    EXPECT_EQ(ghost["number"], dump["aiming"]["number"]);
    EXPECT_LT(ghost["alpha"].get<float>(), 1.0f);
    EXPECT_GT(ghost["alpha"].get<float>(), 0.0f);
    // Centred on the aimed column's top cell (the board is 5 x 7).
    const Json& board = dump["boardRect"];
    const float cellWidth = board["width"].get<float>() / 5, cellHeight = board["height"].get<float>() / 7;
    const Json& rect = ghost["rect"];
    const float x = rect["x"].get<float>() + rect["width"].get<float>() / 2;
    const float y = rect["y"].get<float>() + rect["height"].get<float>() / 2;
    EXPECT_NEAR(x, board["x"].get<float>() + (steps[i].column + 0.5f) * cellWidth, 1);
    EXPECT_NEAR(y, board["y"].get<float>() + 6.5f * cellHeight, 1);
    EXPECT_LE(rect["width"].get<float>(), cellWidth);
    EXPECT_FALSE(dump["rects"].contains("Ghost")) << "it takes no tap";
  }
  EXPECT_TRUE(run.dumps[4]["powers"]["HammerTap"]);
}

TEST_F(UiScripts, TheFirstGameHintGoesWithTheFirstMergeAndLaterGamesHaveNone) {
  ScriptRun first = Run("first_game_hint.txt", 5);
  ScriptRun veteran = Run("first_game_hint_veteran.txt", 1);
  ScriptRun learnt = Run("first_game_hint_learnt.txt", 1);
  ASSERT_EQ(first.dumps.size(), 5u);
  ASSERT_EQ(veteran.dumps.size(), 1u);
  ASSERT_EQ(learnt.dumps.size(), 1u);
  struct Step {
    const char* what;
    const Json& dump;
    bool hint;
    int learnt;  // the stored mark, 0 when absent
  };
  const Step steps[] = {{"the first game's start", first.dumps[0], true, 0},
                        {"a drop that merges nothing", first.dumps[1], true, 0},
                        {"a game begun anew before any merge", first.dumps[2], true, 0},
                        {"the first merge", first.dumps[3], false, 1},
                        {"the next game", first.dumps[4], false, 1},
                        {"a player with points from before", veteran.dumps[0], false, 0},
                        {"a player whose game ended without a merge", learnt.dumps[0], false, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(IsActive(step.dump, "FirstGameHint"), step.hint);
    EXPECT_EQ(step.dump["settings"].value("FirstGameHintDone", 0), step.learnt);
  }
  EXPECT_EQ(first.dumps[0]["texts"]["GameArea/Tumblor_Tap(Clone)/Teaching/FirstGameHint/Text"],
            "Drop bricks \u2014 equal numbers merge");
  EXPECT_EQ(first.dumps[2]["score"], 0);
  EXPECT_GT(first.dumps[3]["score"], 0);
}

}  // namespace

// ---- One close rule ------------------------------------------------------------------------

namespace {

// Where the close of every screen is drawn: the top bar's corner, in place of the menu button.
const Json kClosePlace = {{"x", 25.0}, {"y", 1765.0}, {"width", 140.0}, {"height", 140.0}};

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

// The whole first session by keyboard alone (keyboard_first_session.txt): each dump is a screen
// reached by the arrows, Tab and Return and left by Escape, and nothing in it was tapped.
TEST_F(UiScripts, AWholeFirstSessionPlaysByKeyboardAlone) {
  ScriptRun run = Run("keyboard_first_session.txt", 18);
  ASSERT_EQ(run.dumps.size(), 18u);
  const auto& d = run.dumps;
  // Return claimed and Space collected the day's coins; the arrows and Space dropped twice.
  EXPECT_EQ(d[0]["coins"], 100);
  int bricks = 0;
  for (const Json& column : d[0]["board"])
    for (const Json& cell : column) bricks += cell.get<int>() != 0;
  EXPECT_EQ(bricks, 2);
  EXPECT_FALSE(IsActive(d[0], "RewardScreen"));
  // Escape opened the menu; two Tabs put the ring past the bar's X on the first entry.
  EXPECT_TRUE(IsActive(d[1], "MenuScreen"));
  EXPECT_EQ(d[1]["keyboard"]["focus"], "DailyQuest");
  const char* opened[] = {"QuestScreen", "RewardScreen", "recordScreen", "LeaderboardScreen",
                          "rateUsScreen", "SpinScreen",  "restartScreen"};
  for (size_t i = 0; i < std::size(opened); ++i) {
    SCOPED_TRACE(opened[i]);
    EXPECT_TRUE(IsActive(d[2 + i], opened[i]));
    EXPECT_FALSE(IsActive(d[2 + i], "MenuScreen"));
    // Escape went back to the menu, with the ring on the entry that opened it.
    EXPECT_TRUE(Has(d[2 + i]["keyboard"]["reachable"], "Close"));
  }
  // The chooser: Bubblegum tried on, its WATCH reached by Down, three videos paid it.
  EXPECT_TRUE(d[9]["theme"]["panelOpen"]);
  EXPECT_EQ(d[10]["keyboard"]["focus"], "Bubblegum");
  EXPECT_EQ(d[11]["keyboard"]["focus"], "ThemeWatchVideo");
  EXPECT_TRUE(Has(d[12]["keyboard"]["reachable"], "ThemePlay"));
  EXPECT_EQ(d[13]["theme"]["current"], "Bubblegum");
  EXPECT_FALSE(d[13]["theme"]["panelOpen"]);
  // MODES: the rules card's default is GOT IT, and the cells are played by the arrows.
  EXPECT_EQ(d[14]["keyboard"]["reachable"], Json::array({"CloseRules"}));
  EXPECT_TRUE(d[15]["pathMove"]["selected"].is_null());
  EXPECT_EQ(d[16]["pathMove"]["selected"], (Json{{"x", 0}, {"y", 0}}));
  EXPECT_TRUE(d[17]["pathMove"]["selected"].is_null());
  EXPECT_NE(d[17]["pathMove"]["next"], d[16]["pathMove"]["next"]) << "the move was made";
  // Ctrl+Q ended the run there, saved: the line after it, which would fail, never ran.
  EXPECT_EQ(run.exitCode, 0);
}

// A key that a screen's press answered is not answered again by the board behind it.
TEST_F(UiScripts, TheSpaceThatClosesTheDailyRewardDropsNothing) {
  ScriptRun run = Run("keyboard_reward_space.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  for (const Json& dump : run.dumps)
    for (const Json& column : dump["board"])
      for (const Json& cell : column) EXPECT_EQ(cell, 0);
  EXPECT_TRUE(IsActive(run.dumps[0], "RewardScreen"));
  EXPECT_FALSE(IsActive(run.dumps[1], "RewardScreen"));
  EXPECT_EQ(run.dumps[1]["coins"], 100);
}

// Where no ad network exists the slots show the game's own themes and modes, one after
// another, and no text a player sees says "Simulated".
TEST_F(UiScripts, TheAdSlotsShowHouseAdsOfTheCatalogueAndAShowcasePaysAsAVideo) {
  ScriptRun run = Run("house_ads.txt", 5);
  ASSERT_EQ(run.dumps.size(), 5u);
  const auto& d = run.dumps;
  const std::string banner = "SimulatedAds/SimulatedBanner/Text", card = "SimulatedAds/SimulatedAdCard/";
  EXPECT_EQ(d[0]["texts"][banner], "Sunny  \u00B7  in the menu: THEMES");
  EXPECT_EQ(d[1]["texts"][card + "Kind"], "A THEME FOR YOUR BOARD");
  EXPECT_EQ(d[1]["texts"][card + "Name"], "Lagoon");
  EXPECT_EQ(d[1]["texts"][card + "Note"], "");
  EXPECT_EQ(d[2]["texts"][card + "Name"], "Bubblegum");
  EXPECT_EQ(d[2]["texts"][card + "Seconds"], "Your reward in 4 s");
  EXPECT_EQ(d[2]["texts"][card + "Note"], "Closing early pays no reward");
  EXPECT_EQ(d[3]["texts"][card + "Seconds"], "Your reward in 3 s");
  // Paid as a watched video would be, and gone.
  EXPECT_FALSE(IsActive(d[4], "SimulatedAdCard"));
  EXPECT_EQ(d[4]["adsim"]["google"]["rewarded"]["rewards"], 1);
  for (const Json& dump : d)
    for (const auto& [path, text] : dump["texts"].items())
      EXPECT_EQ(text.get<std::string>().find("imulated"), std::string::npos) << path << ": " << text;
}
