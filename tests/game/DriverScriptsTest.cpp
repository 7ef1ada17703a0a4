// The automation scripts in scripts/, each run by the built game in its own data folder; the
// state each one dumps last must show the board, score and settings its chain ends with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "DriverScript.h"
#include "TempDir.h"
#include "rules/GameRecord.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Board = std::vector<std::vector<int>>;

// Taken from the path of this source file, so the working directory does not matter, but the
// source tree must be present when the test runs.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

// Boards are indexed column first, with y 0 as the bottom row: {1, 0, 8} puts an 8 at the bottom
// of the second column. Indexes are not checked, so x must be 0 to 4 and y 0 to 6.
Board BoardOf(std::initializer_list<std::array<int, 3>> bricks) {
  Board board(5, std::vector<int>(7, 0));
  for (auto [x, y, number] : bricks) board[x][y] = number;
  return board;
}

// Every cell but (2, 6) as the game-over script fills it, and the 2 dropped there.
Board FullBoard() {
  // The exponent grows by 1 per column and by 2 per row, modulo 9, so no two neighbours are equal
  // and nothing can merge: (0, 0) is 2, (1, 0) is 4 and (0, 1) is 8.
  Board board(5, std::vector<int>(7, 0));
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) board[x][y] = 2 << ((x + 2 * y) % 9);
  // The formula would give 64 here. The dropped 2 lies beside 32 and 128 and above 16, so it
  // merges with none of them.
  board[2][6] = 2;
  return board;
}

using tumblor::testing::ScriptRun;

class DriverScripts : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::string& name) { return tumblor::testing::RunDriverScript(kScripts / name, dir); }

  tumblor::testing::TempDir temp{"tumblor-scripts"};
  // Must stay declared after temp, since members are initialised in the order of their
  // declaration.
  const fs::path dir = temp.Path();
};

// Only the settings named in a case are compared; others in the dump are ignored.
struct Expected {
  const char* script;
  Board board;
  int score;
  std::map<std::string, int> settings;
};

TEST_F(DriverScripts, ChainsEndWithTheirBoardScoreAndCounters) {
  // The scores are the sums of the numbers the merges make, and Merge250BlockQuest counts the
  // merges. In chain_8_8_16.txt a 16 and then a 32 are made, which gives 48 points and a count of
  // 2.
  const Expected cases[] = {
      {"four_beside_four.txt", BoardOf({{1, 0, 8}}), 8, {{"RankGlobal", 8}, {"Merge250BlockQuest", 1}}},
      {"three_twos.txt", BoardOf({{0, 0, 16}, {1, 0, 8}}), 8, {{"RankGlobal", 8}, {"Merge250BlockQuest", 1}}},
      {"chain_8_8_16.txt", BoardOf({{0, 0, 32}}), 48, {{"RankGlobal", 48}, {"Merge250BlockQuest", 2}}},
      {"two_groups.txt", BoardOf({{0, 0, 32}, {1, 0, 8}}), 40, {{"RankGlobal", 40}, {"Merge250BlockQuest", 2}}},
      {"top_merge.txt",
       BoardOf({{3, 0, 2}, {3, 1, 4}, {3, 2, 2}, {3, 3, 4}, {3, 4, 2}, {3, 5, 32}}),
       32,
       {{"RankGlobal", 32}, {"Merge250BlockQuest", 1}}},
  };
  ASSERT_FALSE(dir.empty());
  for (const Expected& c : cases) {
    ScriptRun run = RunScript(c.script);
    // A failed ASSERT ends the whole test, so later scripts are not run. The checks on exit code
    // and dump come first because the lines after them index into the dump as an object.
    ASSERT_EQ(run.exitCode, 0) << c.script;
    ASSERT_TRUE(run.dump.is_object()) << c.script;
    EXPECT_EQ(run.dump["board"].get<Board>(), c.board) << c.script;
    EXPECT_EQ(run.dump["score"], c.score) << c.script;
    // A key absent from the dump reads as 0, which differs from the expected counts here and so
    // shows as a plain mismatch.
    for (const auto& [key, value] : c.settings)
      EXPECT_EQ(run.dump["settings"].value(key, 0), value) << c.script << " " << key;
    EXPECT_EQ(run.dump["flags"]["gameOver"], false) << c.script;
    EXPECT_TRUE(run.dump["errors"].empty()) << c.script;
  }
}

TEST_F(DriverScripts, TopMergeRenumbersTheAimingBrickWithTheNextNumber) {
  ScriptRun run = RunScript("top_merge.txt");
  ASSERT_EQ(run.exitCode, 0);
  // The next number is taken from the dump instead of being fixed here, and both the aiming brick
  // and the FullMerge log line must agree with it.
  int next = run.dump["next"];
  EXPECT_EQ(run.dump["aiming"]["number"], next);
  EXPECT_EQ(run.dump["aiming"]["visible"], false);
  const Json& log = run.dump["log"];
  auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(has("isFirst : 3"));
  EXPECT_TRUE(has("FullMerge : " + std::to_string(next)));
}

TEST_F(DriverScripts, FullTopRowEndsTheGameStoresAnEmptyBoardAndTakesNoMoreDrops) {
  ScriptRun run = RunScript("game_over.txt");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dump["flags"]["gameOver"], true);
  EXPECT_EQ(run.dump["board"].get<Board>(), FullBoard());
  const Json& active = run.dump["active"];
  EXPECT_NE(std::find(active.begin(), active.end(), "gameoverScreen"), active.end());
  // The saved game is JSON text inside a JSON string, so it is parsed a second time. If the key is
  // absent, the text "null" parses to a null value and the ASSERT below reports it.
  Json stored = Json::parse(run.dump["settings"].value("Tumblor_Tap(Clone)", std::string("null")));
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["field"], Json::array());
  EXPECT_EQ(stored["score"], 0);
  EXPECT_EQ(run.dump["settings"]["FirstGameHintDone"], 1) << "a game played to its end, even without a merge";
  const Json& log = run.dump["log"];
  EXPECT_EQ(std::count(log.begin(), log.end(), "OnGameOver"), 1);
  // The drop after the end was never taken.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const Json& line) { return line.get<std::string>().rfind("OnDown : ", 0) == 0; }),
            1);
}

TEST_F(DriverScripts, DropsAskedForDuringAFallAreHeldAndEachLands) {
  ScriptRun run = RunScript("drops_during_a_fall.txt");
  ASSERT_EQ(run.exitCode, 0);
  const Board board = run.dump["board"].get<Board>();
  // Which numbers fall is left open; a brick at the bottom of the column is enough to show that
  // the drop landed.
  for (int column : {0, 2, 4}) EXPECT_NE(board[column][0], 0) << "column " << column;
  EXPECT_EQ(board[1][0], 0);
  EXPECT_EQ(board[3][0], 0);
  EXPECT_EQ(run.dump["flags"]["isFalling"], false);
  // The record holds the three drops, in the columns they were released over.
  auto record = tumblor::rules::GameRecord::FromText(run.dump["record"].get<std::string>());
  // FromText returns a variant, and std::get below would throw if it held the other alternative.
  ASSERT_TRUE(std::holds_alternative<tumblor::rules::GameRecord>(record));
  std::vector<int> columns;
  for (const auto& move : std::get<tumblor::rules::GameRecord>(record).moves) columns.push_back(move.column);
  // Comparing the whole vector checks the order of the drops as well as their number.
  EXPECT_EQ(columns, (std::vector<int>{0, 2, 4}));
}

}  // namespace
