// The game in progress as a player finds it again: after closing the window, after a trip to
// the other modes, and after a game over. Scripts in scripts/ play, then start again on the
// data folder the first run left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using tumblor::testing::ScriptRun;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

// What a player sees of the game: the bricks, the scores and the next number.
Json Game(const Json& dump) {
  return {{"board", dump["board"]}, {"score", dump["score"]}, {"topScore", dump["topScore"]}, {"next", dump["next"]}};
}

class ResumeScripts : public tumblor::testing::ScriptFixture {
 protected:
  ResumeScripts() : ScriptFixture(kScripts) {}
};

TEST_F(ResumeScripts, AGameLeftWithFourBricksComesBackWhenTheGameStartsAgain) {
  ScriptRun left = Run("resume_four_bricks.txt", 1);
  ScriptRun again = Run("resume_start_again.txt", 1, "resume_four_bricks.txt");
  ASSERT_EQ(left.dumps.size(), 1u);
  ASSERT_EQ(again.dumps.size(), 1u);
  const Json& board = left.dump["board"];
  int bricks = 0;
  for (const auto& column : board)
    for (const auto& number : column) bricks += number != 0;
  ASSERT_EQ(bricks, 4);
  ASSERT_EQ(left.dump["score"], 4);
  EXPECT_EQ(Game(again.dump), Game(left.dump));
  EXPECT_EQ(again.dump["flags"]["gameOver"], false);
}

TEST_F(ResumeScripts, ModesAndBackKeepTheGameOnTheBoard) {
  ScriptRun run = Run("resume_modes_back.txt", 2);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["score"], 4);
  EXPECT_EQ(Game(run.dumps[1]), Game(run.dumps[0]));
}

TEST_F(ResumeScripts, AfterAGameOverTheNextStartHasAnEmptyBoardAndTheKeptBest) {
  ScriptRun over = Run("resume_game_over.txt", 1);
  ASSERT_EQ(over.dump["flags"]["gameOver"], true);
  ScriptRun again = Run("resume_after_game_over.txt", 1, "resume_game_over.txt");
  const Json empty = Json(std::vector<std::vector<int>>(5, std::vector<int>(7, 0)));
  EXPECT_EQ(again.dump["board"], empty);
  EXPECT_EQ(again.dump["score"], 0);
  EXPECT_EQ(again.dump["topScore"], 4);
  EXPECT_EQ(again.dump["flags"]["gameOver"], false);
}

// A quit in the middle of a merge chain: the next start shows the board the chain ends on, with
// the next brick after the turn, its merges counted and paid once and its record going on.
TEST_F(ResumeScripts, AChainCutShortByAQuitComesBackWholeAndCountedOnce) {
  ScriptRun left = Run("chain_quit.txt", 1);
  ScriptRun again = Run("chain_start_again.txt", 1, "chain_quit.txt");
  const Json& cut = left.dump;
  const Json& back = again.dump;
  ASSERT_EQ(cut["board"][0][0], 16) << "the quit came after the chain's first merge";
  ASSERT_EQ(cut["board"][1][0], 16) << "and before its second";
  ASSERT_EQ(cut["score"], 16);
  Json after = Json(std::vector<std::vector<int>>(5, std::vector<int>(7, 0)));
  after[1][0] = 32;
  EXPECT_EQ(back["board"], after);
  EXPECT_EQ(back["score"], 48);
  EXPECT_EQ(back["topScore"], 48);
  EXPECT_EQ(back["next"], cut["next"]);
  EXPECT_EQ(back["settings"]["Merge250BlockQuest"], 2);
  EXPECT_EQ(back["settings"]["RankGlobal"], 16 + 32);
  EXPECT_EQ(back["coins"], cut["coins"]) << "a coin the chain paid is paid once";
  EXPECT_EQ(back["record"], cut["record"]);
  EXPECT_NE(back["record"], "");
}

// A top merge on a set-up board whose top row is full leaves it full: the game is over, its card
// shows, and the next start has an empty board.
TEST_F(ResumeScripts, ATopMergeThatLeavesTheTopRowFullEndsTheGame) {
  ScriptRun over = Run("top_merge_full_row.txt", 1);
  ScriptRun again = Run("top_merge_full_row_start_again.txt", 1, "top_merge_full_row.txt");
  EXPECT_EQ(over.dump["flags"]["gameOver"], true);
  const Json& active = over.dump["active"];
  EXPECT_NE(std::find(active.begin(), active.end(), "gameoverScreen"), active.end());
  const Json empty = Json(std::vector<std::vector<int>>(5, std::vector<int>(7, 0)));
  EXPECT_EQ(again.dump["board"], empty);
  EXPECT_EQ(again.dump["score"], 0);
  EXPECT_EQ(again.dump["flags"]["gameOver"], false);
}

}  // namespace
