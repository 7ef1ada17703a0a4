// The leaderboard driven through the built game and its playgames commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DriverScript.h"
#include "TempDir.h"

namespace {

using Json = nlohmann::json;

// Needs a dump that has an "active" key, because subscripting a const Json with a missing key is
// undefined. The name must equal a whole entry, not part of one.
bool Shown(const Json& dump, const char* name) {
  const Json& active = dump["active"];
  return std::find(active.begin(), active.end(), name) != active.end();
}

}  // namespace

TEST(LeaderboardScripts, SignedOutNothingIsSubmittedAndTheButtonSignsInBeforeItShowsTheBoard) {
  tumblor::testing::TempDir temp{"tumblor-scripts"};
  auto script = std::filesystem::path(__FILE__).parent_path() / "scripts" / "leaderboard_sign_in_later.txt";
  auto run = tumblor::testing::RunDriverScript(script, temp.Path());
  ASSERT_EQ(run.exitCode, 0);
  // The checks below index dumps 0 to 4 directly, so a shorter run has to stop here.
  ASSERT_EQ(run.dumps.size(), 5u);
  const Json& signedOut = run.dumps[0]["playGames"];
  EXPECT_EQ(signedOut["signedIn"], false);
  EXPECT_EQ(signedOut["submitted"], Json::array());
  EXPECT_EQ(run.dumps[0]["score"], 16) << "the game played on";

  // A baseline rather than a fixed number, since the run may have tried to sign in before the
  // first press.
  const int attempts = signedOut["signInAttempts"];
  const Json& firstPress = run.dumps[1]["playGames"];
  EXPECT_EQ(firstPress["signInAttempts"], attempts + 1);
  EXPECT_EQ(firstPress["boardsShown"], 0);
  EXPECT_FALSE(Shown(run.dumps[1], "LeaderboardScreen"));

  // The first press was spent on signing in, so the count of boards shown rises from 0 to 1 only
  // by this dump.
  EXPECT_EQ(run.dumps[2]["playGames"]["boardsShown"], 1);
  EXPECT_TRUE(Shown(run.dumps[2], "LeaderboardScreen"));
  EXPECT_FALSE(Shown(run.dumps[3], "LeaderboardScreen"));

  const Json& end = run.dumps[4];
  EXPECT_EQ(end["score"], 24);
  // The 16 reached while signed out is absent, and the two equal entries show that a repeated
  // score is submitted again, not merged.
  EXPECT_EQ(end["playGames"]["submitted"], Json::parse(R"([["CgkI_tumblor_leaderboard_score", 24],
                                                            ["CgkI_tumblor_leaderboard_score", 24]])"));
  // Scores of a game still under way are submitted, but the board keeps finished games only.
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / script.filename() / "playgames-scores.json"));
}

TEST(LeaderboardScripts, TheBoardShowsOneDatedRowPerFinishedGameAndMarksTheNewest) {
  tumblor::testing::TempDir temp{"tumblor-scripts"};
  auto script = std::filesystem::path(__FILE__).parent_path() / "scripts" / "leaderboard_finished_games.txt";
  auto run = tumblor::testing::RunDriverScript(script, temp.Path());
  ASSERT_EQ(run.exitCode, 0);
  const Json& board = run.dump;
  ASSERT_TRUE(Shown(board, "LeaderboardScreen"));
  EXPECT_EQ(board["score"], 8) << "the third game is under way";
  struct Row {
    const char* score;
    const char* date;
    bool newest;
  };
  // Places go by score, not by date: 16 from the first day stays above 8 from the second, so the
  // newest mark sits on place 2.
  const Row rows[] = {{"16", "2024-05-01", false}, {"8", "2024-05-02", true}, {"-", "", false}};
  for (int place = 1; place <= 3; ++place) {
    SCOPED_TRACE(place);
    const std::string row = "LeaderboardScreen/Card/Row" + std::to_string(place) + "/";
    const Row& expected = rows[place - 1];
    // The "?" default makes a missing text fail even where an empty one is expected, as for the
    // date in row 3.
    EXPECT_EQ(board["texts"].value(row + "Score", "?"), expected.score);
    EXPECT_EQ(board["texts"].value(row + "Date", "?"), expected.date);
    EXPECT_EQ(board["texts"].contains(row + "Newest/Text"), expected.newest);
  }
}
