// The path-move mode and the game selector as a player meets them: scripts in scripts/ open
// the selector from the menu and play or page through the modes in the built game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PurchaseProgress.h"
#include "ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Board = std::vector<std::vector<int>>;
using tumblor::testing::ScriptRun;
using tumblor::testing::VideosWatched;
using Cell = std::pair<int, int>;

// The folder is found from this source file's own path as the compiler saw it, so the scripts have
// to lie beside the source when the tests run, not beside the test binary.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

// The board is a list of columns, so a cell is read as board[x][y], and 0 means empty. Empty cells
// are left out, which makes size() the number of bricks and lets a whole board be compared with a
// short list of cells.
std::map<Cell, int> Bricks(const Json& pathMove) {
  std::map<Cell, int> bricks;
  auto board = pathMove["board"].get<Board>();
  for (int x = 0; x < static_cast<int>(board.size()); ++x)
    for (int y = 0; y < static_cast<int>(board[x].size()); ++y)
      if (board[x][y] != 0) bricks[{x, y}] = board[x][y];
  return bricks;
}

// Each test passes Run a script name and the number of dumps it expects, then reads the game's
// state from run.dumps, JSON snapshots in the order they were taken. The tests address dumps by
// index, so adding, removing or moving a dump in a script changes what the indices here refer to.
// The size is asserted before fixed indices are used in most tests, because an EXPECT would let
// the test go on and read past the end.
class ModeScripts : public tumblor::testing::ScriptFixture {
 protected:
  ModeScripts() : ScriptFixture(kScripts) {}
};

TEST_F(ModeScripts, FourEqualBricksGatheredByAMoveMergeIntoFourTimesTheNumber) {
  ScriptRun run = Run("pathmove_four_merge.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& before = run.dumps[0]["pathMove"];
  EXPECT_EQ(before["gameId"], "Garden");
  EXPECT_EQ(before["selected"], (Json{{"x", 4}, {"y", 4}}));
  const Json& after = run.dumps[1]["pathMove"];
  // The whole map is compared, so this also shows that nothing else is left on the board: 32 is
  // four times 8, and no brick was dropped beside it.
  EXPECT_EQ(Bricks(after), (std::map<Cell, int>{{{1, 1}, 32}}));
  EXPECT_EQ(after["score"], 32);
  EXPECT_EQ(after["next"], before["next"]) << "a move that merges drops nothing";
  EXPECT_EQ(after["busy"], false);
  // The setting holds the saved game as a string of JSON, so it needs a parse of its own after the
  // dump's.
  Json stored = Json::parse(run.dumps[1]["settings"]["Garden"].get<std::string>());
  EXPECT_EQ(stored["score"], 32);
  // The stored field is one flat list with five cells to a line, so cell (1, 1) is at index 6.
  // Both coordinates are equal here, so the check passes whether the list runs by column or by
  // row.
  EXPECT_EQ(stored["field"][1 * 5 + 1], 32);
}

TEST_F(ModeScripts, AMoveWithoutMergeDropsThePreviewOnEmptyCells) {
  ScriptRun run = Run("pathmove_no_merge.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& before = run.dumps[0]["pathMove"];
  const Json& after = run.dumps[1]["pathMove"];
  auto bricks = Bricks(after);
  // Indexing the map adds a 0 for a cell without a brick, so a missing brick fails the comparison
  // instead of throwing.
  EXPECT_EQ(bricks[Cell(2, 2)], 2);
  EXPECT_EQ(bricks[Cell(4, 4)], 4);
  // With the two known bricks taken out, what remains must be exactly what the move dropped.
  bricks.erase({2, 2});
  bricks.erase({4, 4});
  // Multisets, because the cells of the drops are not fixed and numbers may repeat: a preview of
  // 2, 2, 4 matches drops found in the order 2, 4, 2, but not a drop of just 2 and 4.
  std::multiset<int> dropped, previewed;
  for (auto& [cell, number] : bricks) dropped.insert(number);
  for (int number : before["next"]) previewed.insert(number);
  EXPECT_EQ(dropped, previewed) << "the three previewed numbers, each on a cell that was empty";
  EXPECT_EQ(after["score"], 0);
  // The preview is full again after its three numbers were dropped.
  EXPECT_EQ(after["next"].size(), 3u);
}

TEST_F(ModeScripts, ATargetWithoutPathWarnsAndChangesNothing) {
  ScriptRun run = Run("pathmove_no_path.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& before = run.dumps[0]["pathMove"];
  const Json& after = run.dumps[1]["pathMove"];
  EXPECT_EQ(after["board"], before["board"]);
  EXPECT_EQ(after["next"], before["next"]);
  EXPECT_EQ(after["selected"], nullptr);
  const Json& log = run.dumps[1]["log"];
  // Exactly one entry: a warning repeated for the same tap would fail too.
  EXPECT_EQ(std::count(log.begin(), log.end(), "NoPath"), 1);
  EXPECT_FALSE(run.dumps[1]["settings"].contains("Garden")) << "nothing was played, nothing stored";
}

TEST_F(ModeScripts, AMoveThatFillsTheBoardEndsTheGameAndPagingBackStartsANewOne) {
  ScriptRun run = Run("pathmove_game_over.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& over = run.dumps[0];
  EXPECT_EQ(over["pathMove"]["gameOver"], true);
  // The mode stays busy once the game has ended, unlike after an ordinary move.
  EXPECT_EQ(over["pathMove"]["busy"], true);
  EXPECT_EQ(over["pathMove"]["selected"], nullptr) << "a tap after the end selects nothing";
  // All 5 x 5 cells are taken.
  EXPECT_EQ(Bricks(over["pathMove"]).size(), 25u);
  EXPECT_EQ(over["pathMove"]["topScore"], 500);
  // The complete object is compared, so a part that is shown or hidden by mistake fails here, and
  // so does a key added to the dump.
  EXPECT_EQ(over["selector"]["shown"],
            (Json{{"navigation", true}, {"blocker", true}, {"restart", false}, {"price", false}, {"unlock", false},
                  {"gameOver", true}}));
  Json stored = Json::parse(over["settings"]["Garden"].get<std::string>());
  // The finished board is stored as an empty list while the top score is kept, so the record
  // outlives the game but the full board does not.
  EXPECT_EQ(stored["field"], Json::array());
  EXPECT_EQ(stored["topScore"], 500);
  const Json& log = over["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "OnGameOver"), 1);

  const Json& again = run.dumps[1]["pathMove"];
  EXPECT_EQ(again["gameOver"], false);
  EXPECT_EQ(Bricks(again).size(), 5u) << "a new game starts with five bricks";
  EXPECT_EQ(again["score"], 0);
  EXPECT_EQ(again["topScore"], 500);
  EXPECT_EQ(run.dumps[1]["selector"]["shown"]["gameOver"], false);
}

TEST_F(ModeScripts, PagingWrapsBothWaysAndAPageComesBackWithItsNextBricks) {
  ScriptRun run = Run("selector_paging.txt", 6);
  std::vector<int> pages;
  std::vector<std::string> ids;
  for (const Json& dump : run.dumps) {
    pages.push_back(dump["selector"]["page"]);
    ids.push_back(dump["pathMove"]["gameId"]);
  }
  // Three pages: one step back from 0 wraps to 2, one step forward from 2 wraps to 0, and then 1,
  // 2, 0 goes round once more.
  EXPECT_EQ(pages, (std::vector<int>{0, 2, 0, 1, 2, 0}));
  EXPECT_EQ(ids, (std::vector<std::string>{"Garden", "Meadow", "Garden", "Orchard", "Meadow", "Garden"}));
  // A page paged away and back shows the next bricks it showed.
  for (auto [first, again] : {std::pair{0, 2}, std::pair{0, 5}, std::pair{1, 4}}) {
    // Each pair names two dumps of one page: 0, 2 and 5 show Garden, 1 and 4 show Meadow. Orchard
    // appears only in dump 3, so it has nothing to be compared with.
    SCOPED_TRACE(ids[first]);
    EXPECT_EQ(run.dumps[again]["pathMove"]["next"], run.dumps[first]["pathMove"]["next"]);
  }
}

TEST_F(ModeScripts, ALockedModeShowsItsPriceStopsTimeAndBlocksTheBoard) {
  ScriptRun run = Run("selector_locked.txt", 1);
  ASSERT_EQ(run.dumps.size(), 1u);
  const Json& selector = run.dumps[0]["selector"];
  EXPECT_EQ(selector["owned"], false);
  EXPECT_EQ(selector["timeScale"], 0.0);
  EXPECT_EQ(selector["shown"],
            (Json{{"navigation", true}, {"blocker", true}, {"restart", false}, {"price", true}, {"unlock", true},
                  {"gameOver", false}}));
  const Json& pathMove = run.dumps[0]["pathMove"];
  EXPECT_EQ(pathMove["gameId"], "Orchard");
  EXPECT_EQ(pathMove["boardSize"], (Json{6, 6}));
  EXPECT_EQ(pathMove["selected"], nullptr) << "the tap on a brick met the blocker";
  const Json& active = run.dumps[0]["active"];
  EXPECT_NE(std::find(active.begin(), active.end(), "Locked"), active.end()) << "too few coins: no buy button";
  // The script's tap at (540, 860) lands on the locked sign.
  const Json& locked = run.dumps[0]["rects"]["Locked"];
  // A rectangle's x and y are its lower corner, so these four checks say that the tapped point
  // lies inside it. If the layout moves the sign, they fail here and explain why the toast below
  // is missing.
  EXPECT_LE(locked["x"].get<double>(), 540);
  EXPECT_GE(locked["x"].get<double>() + locked["width"].get<double>(), 540);
  EXPECT_LE(locked["y"].get<double>(), 860);
  EXPECT_GE(locked["y"].get<double>() + locked["height"].get<double>(), 860);
  // The default "" stands in when no toast is on screen, so its absence is reported as a wrong
  // text rather than an exception.
  EXPECT_EQ(run.dumps[0]["texts"].value("Toast/Bubble/Text", ""), "Not enough coins");
  EXPECT_EQ(run.dumps[0]["coins"], 0);
}

TEST_F(ModeScripts, UnlockingWithCoinsMakesTheModePlayableAndRemembered) {
  ScriptRun run = Run("selector_unlock.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  for (const Json& dump : run.dumps) {
    EXPECT_EQ(dump["selector"]["page"], 1);
    EXPECT_EQ(dump["selector"]["owned"], true);
    EXPECT_EQ(dump["selector"]["timeScale"], 1.0);
    EXPECT_EQ(dump["selector"]["shown"]["restart"], true);
    EXPECT_EQ(dump["selector"]["shown"]["blocker"], false);
    // The balance is the same in both dumps, so a mode that is already owned is not charged for
    // again.
    EXPECT_EQ(dump["coins"], 100);
  }
  Json progress = Json::parse(run.dumps[1]["settings"]["UserProgress"].get<std::string>());
  // The braces build a JSON array of one element, so a second entry, even a repeated one, would
  // fail.
  EXPECT_EQ(progress["purchasedItems"], (Json{"Orchard"}));
}

TEST_F(ModeScripts, ARoundTripToTheMainModeKeepsThePathMoveBoard) {
  ScriptRun run = Run("pathmove_round_trip.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& before = run.dumps[0]["pathMove"];
  const Json& after = run.dumps[1]["pathMove"];
  ASSERT_EQ(Bricks(before).size(), 5u);  // the moved 2 and the three it dropped, beside the 8
  EXPECT_EQ(after["gameId"], before["gameId"]);
  // A new game also starts with five bricks, so the count alone could not tell a kept board from a
  // fresh one; the cells, the preview and the score have to match.
  EXPECT_EQ(Bricks(after), Bricks(before));
  EXPECT_EQ(after["next"], before["next"]);
  EXPECT_EQ(after["score"], before["score"]);
}

TEST_F(ModeScripts, APageLeftBeforeItsFirstMoveComesBackAsItWasButIsNotStored) {
  ScriptRun run = Run("selector_page_board.txt", 3);
  ASSERT_EQ(run.dumps.size(), 3u);
  const Json& first = run.dumps[0]["pathMove"];
  ASSERT_EQ(Bricks(first).size(), 5u);
  // Both ways of leaving the page are held against dump 0, the first sight of the board.
  for (auto [visit, dump] : {std::pair{"paged away and back", 1}, std::pair{"BACK and MODES", 2}}) {
    SCOPED_TRACE(visit);
    const Json& again = run.dumps[dump]["pathMove"];
    EXPECT_EQ(again["gameId"], "Garden");
    EXPECT_EQ(again["board"], first["board"]);
    EXPECT_EQ(again["next"], first["next"]);
    EXPECT_EQ(again["score"], 0);
  }
  EXPECT_FALSE(run.dumps[2]["settings"].contains("Garden")) << "no move made, so a new start draws a new board";
}

TEST_F(ModeScripts, AVideoPricedModeUnlocksOnItsLastPaidVideoAndStaysAfterARestart) {
  ScriptRun run = Run("selector_videos.txt", 5);
  ASSERT_EQ(run.dumps.size(), 5u);
  const char* kProgress = "Stage/BoardCover/UnlockGroup/WatchVideo/Progress";
  const char* kPrice = "Stage/BoardCover/Price/Amount";
  // One row per dump, in the order the script takes them; row i is checked against dump i, so the
  // two must change together.
  struct Step {
    const char* name;
    int watched;
    std::string progress, price, toast;  // "" once gone
    bool owned;
  };
  const Step steps[] = {
      {"offered", 0, "0/2", "2", "", false},
      {"no video loaded yet", 0, "0/2", "2", "No video available right now", false},
      {"one video", 1, "1/2", "1", "", false},
      {"closed early", 1, "1/2", "1", "", false},
      {"two videos", 2, "", "", "", true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].name);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(dump["pathMove"]["gameId"], "Meadow");
    // The script's taps at (540, 860) land on WATCH, and no loading cover is left over it.
    if (!steps[i].owned) {
      const Json& watch = dump["rects"]["WatchVideo"];
      EXPECT_LE(watch["x"].get<double>(), 540);
      EXPECT_GE(watch["x"].get<double>() + watch["width"].get<double>(), 540);
      EXPECT_LE(watch["y"].get<double>(), 860);
      EXPECT_GE(watch["y"].get<double>() + watch["height"].get<double>(), 860);
    }
    EXPECT_EQ(std::find(dump["active"].begin(), dump["active"].end(), "AdLoading"), dump["active"].end());
    // Only a video watched to its end counts: the one closed early leaves the count at 1, the
    // progress at 1/2 and the price at 1. The price is what is still to be watched, 2 - 1 = 1, and
    // both texts are gone once the mode is owned.
    EXPECT_EQ(VideosWatched(dump, "Meadow"), steps[i].watched);
    EXPECT_EQ(dump["texts"].value(kProgress, ""), steps[i].progress);
    EXPECT_EQ(dump["texts"].value(kPrice, ""), steps[i].price);
    EXPECT_EQ(dump["texts"].value("Toast/Bubble/Text", ""), steps[i].toast);
    EXPECT_EQ(dump["selector"]["owned"], steps[i].owned);
    EXPECT_EQ(dump["selector"]["shown"]["restart"], steps[i].owned);
    EXPECT_EQ(dump["selector"]["timeScale"], steps[i].owned ? 1.0 : 0.0);
  }
  EXPECT_EQ(run.dumps[4]["pathMove"]["board"], run.dumps[0]["pathMove"]["board"]) << "unlocked on the board it showed";
  Json progress = Json::parse(run.dumps[4]["settings"]["UserProgress"].get<std::string>());
  EXPECT_EQ(progress["purchasedItems"], (Json{"Meadow"}));

  // The third argument names the script run above, whose unlocked Meadow this run is expected to
  // find, so the two runs must stay in this order.
  ScriptRun restart = Run("selector_videos_restart.txt", 1, "selector_videos.txt");
  ASSERT_EQ(restart.dumps.size(), 1u);
  const Json& selector = restart.dumps[0]["selector"];
  EXPECT_EQ(selector["page"], 2);
  EXPECT_EQ(selector["owned"], true);
  EXPECT_EQ(selector["shown"]["blocker"], false);
}

TEST_F(ModeScripts, WithABannerEveryButtonOfEveryPageStaysAboveItAndTheBoardUnderThePreview) {
  ScriptRun run = Run("selector_banner.txt", 3);
  ASSERT_EQ(run.dumps.size(), 3u);
  // Indexed by page: Garden is owned and can be restarted, Orchard is priced in coins and shows
  // the locked sign, and Meadow is priced in videos.
  const char* pageButton[] = {"Restart", "Locked", "WatchVideo"};
  for (size_t page = 0; page < run.dumps.size(); ++page) {
    const Json& dump = run.dumps[page];
    SCOPED_TRACE(dump["pathMove"]["gameId"].get<std::string>());
    EXPECT_NE(std::find(dump["active"].begin(), dump["active"].end(), "SimulatedBanner"), dump["active"].end());
    const Json& rects = dump["rects"];
    EXPECT_TRUE(rects.contains(pageButton[page]));
    EXPECT_TRUE(rects.contains("Previous") && rects.contains("Next") && rects.contains("Back"));
    for (const auto& [name, r] : rects.items()) {
      SCOPED_TRACE(name);
      EXPECT_GE(r["x"].get<float>(), 0);
      // y grows upwards, so this is the lower limit that keeps each rectangle above the banner;
      // the other three bounds keep it on the 1080 x 1920 screen. The bricks are among these
      // rectangles and are held to the same bounds.
      EXPECT_GE(r["y"].get<float>(), 150);
      EXPECT_LE(r["x"].get<float>() + r["width"].get<float>(), 1080);
      EXPECT_LE(r["y"].get<float>() + r["height"].get<float>(), 1920);
    }
    // Square, above the paging row, its top edge where it is without a banner; every brick is
    // on it or in the preview row between it and the scores (whose values end at 1586).
    const Json& board = dump["boardRect"];
    const float bottom = board["y"].get<float>(), top = bottom + board["height"].get<float>();
    EXPECT_EQ(board["width"], board["height"]);
    EXPECT_NEAR(top, 1340, 0.5);
    EXPECT_GE(bottom, rects["Previous"]["y"].get<float>() + rects["Previous"]["height"].get<float>());
    for (const auto& [name, r] : rects.items()) {
      // Searching backwards from position 0 can only match at the start, so this skips names that
      // do not begin with NumberedBrick.
      if (name.rfind("NumberedBrick", 0) != 0) continue;
      SCOPED_TRACE(name);
      const float y = r["y"].get<float>(), height = r["height"].get<float>();
      // A brick must lie wholly in one of the two areas. With the board's top at 1340, one
      // reaching from 1300 to 1400 straddles the edge and fails both halves.
      EXPECT_TRUE((y >= bottom && y + height <= top) || (y >= top && y + height <= 1586));
    }
  }
  // Checked outside the loop because of the three pages only the first is expected to offer
  // Restart.
  const Json& restart = run.dumps[0]["rects"]["Restart"];
  EXPECT_GE(run.dumps[0]["boardRect"]["y"].get<float>(), restart["y"].get<float>() + restart["height"].get<float>());
}

// The card's texts by their path under it; each button's caption is one of them.
std::vector<std::string> RulesCardTexts(const Json& dump) {
  std::vector<std::string> paths;
  // The JSON object keeps its keys sorted, so the paths come out in the same order for each dump
  // and two results can be compared directly.
  for (const auto& [path, text] : dump["texts"].items())
    if (path.rfind("PathMoveRules/RulesCard/Card/", 0) == 0) paths.push_back(path);
  return paths;
}

TEST_F(ModeScripts, TheRulesCardOpensOnTheFirstVisitOnlyAndAgainFromItsHelpButton) {
  ScriptRun run = Run("pathmove_rules.txt", 5);
  ASSERT_EQ(run.dumps.size(), 5u);
  auto shown = [](const Json& dump) {
    const Json& active = dump["active"];
    return std::find(active.begin(), active.end(), "RulesCard") != active.end();
  };
  // First visit; a tap on BACK under it; closed; the second visit; the help button.
  const bool open[] = {true, true, false, false, true};
  // The expected states are matched to the dumps by index, in the order listed above.
  for (size_t i = 0; i < run.dumps.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& dump = run.dumps[i];
    EXPECT_EQ(shown(dump), open[i]);
    EXPECT_TRUE(dump.contains("selector")) << "still in the selector";
    EXPECT_TRUE(dump["rects"].contains("OpenRules")) << "the path-move page offers its rules";
    // This holds from the first dump on, while the card is still open: the visit is remembered
    // when the card is shown, not when it is closed.
    EXPECT_EQ(dump["settings"]["PathMoveRulesSeen"], 1);
  }
  // Its one close: the only button on the card.
  std::vector<std::string> captions;
  // "/Caption" is eight characters long. The length is tested first because the size is unsigned,
  // and subtracting 8 from a shorter one would wrap round to a huge position.
  for (const std::string& path : RulesCardTexts(run.dumps[0]))
    if (path.size() > 8 && path.compare(path.size() - 8, 8, "/Caption") == 0) captions.push_back(path);
  // An ASSERT, since the next line reads the first caption.
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(run.dumps[0]["texts"][captions[0]], "GOT IT");
  // This compares the paths of the texts, not their wording.
  EXPECT_EQ(RulesCardTexts(run.dumps[0]), RulesCardTexts(run.dumps[4])) << "the help button opens the same card";
}

}  // namespace
