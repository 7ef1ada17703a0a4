// The path-move mode and the game selector as a player meets them: scripts in scripts/ open
// the selector from the menu and play or page through the modes in the built game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Board = std::vector<std::vector<int>>;
using tumblor::testing::ScriptRun;
using Cell = std::pair<int, int>;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

std::map<Cell, int> Bricks(const Json& pathMove) {
  std::map<Cell, int> bricks;
  auto board = pathMove["board"].get<Board>();
  for (int x = 0; x < static_cast<int>(board.size()); ++x)
    for (int y = 0; y < static_cast<int>(board[x].size()); ++y)
      if (board[x][y] != 0) bricks[{x, y}] = board[x][y];
  return bricks;
}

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
  EXPECT_EQ(Bricks(after), (std::map<Cell, int>{{{1, 1}, 32}}));
  EXPECT_EQ(after["score"], 32);
  EXPECT_EQ(after["next"], before["next"]) << "a move that merges drops nothing";
  EXPECT_EQ(after["busy"], false);
  Json stored = Json::parse(run.dumps[1]["settings"]["Garden"].get<std::string>());
  EXPECT_EQ(stored["score"], 32);
  EXPECT_EQ(stored["field"][1 * 5 + 1], 32);
}

TEST_F(ModeScripts, AMoveWithoutMergeDropsThePreviewOnEmptyCells) {
  ScriptRun run = Run("pathmove_no_merge.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& before = run.dumps[0]["pathMove"];
  const Json& after = run.dumps[1]["pathMove"];
  auto bricks = Bricks(after);
  EXPECT_EQ(bricks[Cell(2, 2)], 2);
  EXPECT_EQ(bricks[Cell(4, 4)], 4);
  bricks.erase({2, 2});
  bricks.erase({4, 4});
  std::multiset<int> dropped, previewed;
  for (auto& [cell, number] : bricks) dropped.insert(number);
  for (int number : before["next"]) previewed.insert(number);
  EXPECT_EQ(dropped, previewed) << "the three previewed numbers, each on a cell that was empty";
  EXPECT_EQ(after["score"], 0);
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
  EXPECT_EQ(std::count(log.begin(), log.end(), "NoPath"), 1);
  EXPECT_FALSE(run.dumps[1]["settings"].contains("Garden")) << "nothing was played, nothing stored";
}

TEST_F(ModeScripts, AMoveThatFillsTheBoardEndsTheGameAndPagingBackStartsANewOne) {
  ScriptRun run = Run("pathmove_game_over.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& over = run.dumps[0];
  EXPECT_EQ(over["pathMove"]["gameOver"], true);
  EXPECT_EQ(over["pathMove"]["busy"], true);
  EXPECT_EQ(over["pathMove"]["selected"], nullptr) << "a tap after the end selects nothing";
  EXPECT_EQ(Bricks(over["pathMove"]).size(), 25u);
  EXPECT_EQ(over["pathMove"]["topScore"], 500);
  EXPECT_EQ(over["selector"]["shown"],
            (Json{{"navigation", true}, {"blocker", true}, {"restart", false}, {"price", false}, {"unlock", false},
                  {"gameOver", true}}));
  Json stored = Json::parse(over["settings"]["Garden"].get<std::string>());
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

TEST_F(ModeScripts, PagingWrapsBothWays) {
  ScriptRun run = Run("selector_paging.txt", 6);
  std::vector<int> pages;
  std::vector<std::string> ids;
  for (const Json& dump : run.dumps) {
    pages.push_back(dump["selector"]["page"]);
    ids.push_back(dump["pathMove"]["gameId"]);
  }
  EXPECT_EQ(pages, (std::vector<int>{0, 2, 0, 1, 2, 0}));
  EXPECT_EQ(ids, (std::vector<std::string>{"Garden", "Meadow", "Garden", "Orchard", "Meadow", "Garden"}));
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
    EXPECT_EQ(dump["coins"], 100);
  }
  Json progress = Json::parse(run.dumps[1]["settings"]["UserProgress"].get<std::string>());
  EXPECT_EQ(progress["purchasedItems"], (Json{"Orchard"}));
}

TEST_F(ModeScripts, ARoundTripToTheMainModeKeepsThePathMoveBoard) {
  ScriptRun run = Run("pathmove_round_trip.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& before = run.dumps[0]["pathMove"];
  const Json& after = run.dumps[1]["pathMove"];
  ASSERT_EQ(Bricks(before).size(), 5u);  // the moved 2 and the three it dropped, beside the 8
  EXPECT_EQ(after["gameId"], before["gameId"]);
  EXPECT_EQ(Bricks(after), Bricks(before));
  EXPECT_EQ(after["score"], before["score"]);
}

}  // namespace
