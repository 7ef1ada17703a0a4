// The leaderboard driven through the built game and its playgames commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <variant>

#include "DriverScript.h"
#include "TempDir.h"
#include "rules/GameRules.h"
#include "rules/RecordReplay.h"

namespace {

using Json = nlohmann::json;
using tumblor::rules::GameRecord;

// The name must equal an entry of the active list exactly; part of a name is not enough.
bool Shown(const Json& dump, const char* name) {
  const Json& active = dump["active"];
  return std::find(active.begin(), active.end(), name) != active.end();
}

// As the dump writes a board: columns of numbers, row 0 first.
Json Columns(const tumblor::rules::Board& board) {
  // The outer array runs over x and the inner over y, so a 5 by 7 board becomes five arrays of
  // seven numbers. Turned the other way, it would never equal a dumped board.
  Json columns = Json::array();
  for (int x = 0; x < board.Columns(); ++x) {
    Json column = Json::array();
    for (int y = 0; y < board.Rows(); ++y) column.push_back(board.At({x, y}));
    columns.push_back(column);
  }
  return columns;
}

// Plays the record again from its seed, stopping after `moves` moves, which must not exceed the
// number recorded. A start number of 0 means that none was chosen; any other has to be set before
// the first move, or the boards would differ.
tumblor::rules::Board BoardAfter(const GameRecord& record, size_t moves) {
  tumblor::rules::GameRules game(record.seed, record.columns, record.rows);
  if (record.startNumber != 0) game.ChooseStartNumber(record.startNumber);
  for (size_t move = 0; move < moves; ++move) game.Apply(record.moves[move]);
  return game.GetBoard();
}

// What a replay must leave as it found it: everything stored, the ranking and the game on the board.
void ExpectUnchanged(const Json& after, const Json& before) {
  // Each key is compared by itself, so a failure names the part that changed.
  for (const char* key : {"settings", "coins", "ads", "board", "next", "score", "record", "texts"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(after[key], before[key]);
  }
  EXPECT_EQ(after["playGames"]["rows"], before["playGames"]["rows"]);
  EXPECT_EQ(after["active"], before["active"]) << "back on the ranking, as it was";
  EXPECT_TRUE(Shown(after, "LeaderboardScreen"));
}

}  // namespace

TEST(LeaderboardScripts, SignedOutNothingIsSubmittedAndTheButtonSignsInBeforeItShowsTheBoard) {
  tumblor::testing::TempDir temp{"tumblor-scripts"};
  auto script = std::filesystem::path(__FILE__).parent_path() / "scripts" / "leaderboard_sign_in_later.txt";
  auto run = tumblor::testing::RunDriverScript(script, temp.Path());
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.dumps.size(), 5u);
  const Json& signedOut = run.dumps[0]["playGames"];
  EXPECT_EQ(signedOut["signedIn"], false);
  EXPECT_EQ(signedOut["submitted"], Json::array());
  EXPECT_EQ(run.dumps[0]["score"], 16) << "the game played on";

  // Attempts may already have been made before the button is pressed, so the test checks the
  // increase and not a fixed count.
  const int attempts = signedOut["signInAttempts"];
  const Json& firstPress = run.dumps[1]["playGames"];
  EXPECT_EQ(firstPress["signInAttempts"], attempts + 1);
  // The first press only signs in; it takes the next one, seen in the third dump, to open the
  // board.
  EXPECT_EQ(firstPress["boardsShown"], 0);
  EXPECT_FALSE(Shown(run.dumps[1], "LeaderboardScreen"));

  EXPECT_EQ(run.dumps[2]["playGames"]["boardsShown"], 1);
  EXPECT_TRUE(Shown(run.dumps[2], "LeaderboardScreen"));
  EXPECT_FALSE(Shown(run.dumps[3], "LeaderboardScreen"));

  const Json& end = run.dumps[4];
  EXPECT_EQ(end["score"], 24);
  // Both reports of 24 were sent after the sign-in. Nothing from the signed-out part is sent
  // later, though the score had already reached 16.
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
  // Rows are ranked by score, but the mark goes to the latest finished game: the 8 of May 2 has
  // it, although the 16 of May 1 stands above. The third game also shows 8, but is not finished,
  // so the third row stays empty.
  const Row rows[] = {{"16", "2024-05-01", false}, {"8", "2024-05-02", true}, {"-", "", false}};
  for (int place = 1; place <= 3; ++place) {
    SCOPED_TRACE(place);
    const std::string row = "LeaderboardScreen/Card/Row" + std::to_string(place) + "/";
    const Row& expected = rows[place - 1];
    // The fallback "?" differs from every expected text, so a missing label fails instead of
    // passing for an empty row.
    EXPECT_EQ(board["texts"].value(row + "Score", "?"), expected.score);
    EXPECT_EQ(board["texts"].value(row + "Date", "?"), expected.date);
    EXPECT_EQ(board["texts"].contains(row + "Newest/Text"), expected.newest);
  }
}

TEST(LeaderboardScripts, AFinishedGameIsWatchedAgainMoveByMoveAndNothingStoredChanges) {
  tumblor::testing::TempDir temp{"tumblor-scripts"};
  auto script = std::filesystem::path(__FILE__).parent_path() / "scripts" / "replay_finished_game.txt";
  // A row from before games were recorded, above the game the script finishes.
  std::filesystem::create_directories(temp.Path() / script.filename());
  // The row has to be in place before the game starts. It has four fields and no record, and its
  // 2000 points keep it first, which puts the script's own game in the second row.
  std::ofstream(temp.Path() / script.filename() / "playgames-scores.json")
      << R"({"games": 0, "rows": [["CgkI_tumblor_leaderboard_score", 2000, "2024-04-30", 0]]})";
  auto run = tumblor::testing::RunDriverScript(script, temp.Path());
  ASSERT_EQ(run.exitCode, 0);
  constexpr size_t kSamples = 72;
  // One dump of the ranking, one of the replay's start, 72 samples while it plays, one after
  // skipping a second replay, and one at the end.
  ASSERT_EQ(run.dumps.size(), 2 + kSamples + 2);

  const Json& ranking = run.dumps[0];
  EXPECT_FALSE(ranking["texts"].contains("LeaderboardScreen/Card/Row1/Watch/Caption")) << "a row without a record";
  EXPECT_EQ(ranking["texts"].value("LeaderboardScreen/Card/Row2/Watch/Caption", ""), "\u25B6");
  // The fifth field of the second row is the record of the game just finished; the expected boards
  // below are worked out from it.
  auto decoded = GameRecord::FromText(ranking["playGames"]["rows"][1][4].get<std::string>());
  ASSERT_TRUE(std::holds_alternative<GameRecord>(decoded));
  const GameRecord& record = std::get<GameRecord>(decoded);
  auto played = [&record](tumblor::rules::MoveKind kind) {
    return std::count_if(record.moves.begin(), record.moves.end(), [kind](const auto& move) { return move.kind == kind; });
  };
  // The script must really have used both tools, or the comparison below would not cover them.
  ASSERT_EQ(played(tumblor::rules::MoveKind::Hammer), 1);
  ASSERT_EQ(played(tumblor::rules::MoveKind::Swap), 1);
  const tumblor::rules::ReplayResult end = tumblor::rules::RecordReplay::Replay(record);
  ASSERT_TRUE(end.valid && end.ended) << end.reason;

  const Json& start = run.dumps[1]["replay"];
  ASSERT_FALSE(start.is_null());
  EXPECT_EQ(start["move"], 0);
  EXPECT_EQ(start["moves"], record.moves.size());
  EXPECT_EQ(start["board"], Columns(tumblor::rules::Board(5, 7)));
  EXPECT_TRUE(Shown(run.dumps[1], "ReplayScreen"));

  // About four moves a second: those shown in four seconds of game time.
  const int fourSeconds = run.dumps[10]["replay"]["move"].get<int>() - run.dumps[2]["replay"]["move"].get<int>();
  EXPECT_GE(fourSeconds, 13);
  EXPECT_LE(fourSeconds, 17);

  // Whenever the board is still it is the rules' board after the moves shown, landings, merges,
  // the hammer and the swap included; at the end it is the game's final board.
  int still = 0;
  bool sawEnd = false;
  size_t closed = 0;
  // Sampling ends at the first dump without a replay. Since it starts at 1, a `closed` of 0 can
  // only mean that the replay never closed. The end is tested before `busy`, so a finished replay
  // is compared with the final board whatever its `busy` says.
  for (size_t sample = 1; sample < 2 + kSamples && !closed; ++sample) {
    SCOPED_TRACE(sample);
    const Json& replay = run.dumps[sample]["replay"];
    if (replay.is_null()) {
      closed = sample;
    } else if (replay["atEnd"]) {
      sawEnd = true;
      EXPECT_EQ(replay["board"], Columns(end.board));
      EXPECT_EQ(replay["score"], end.score);
    } else if (!replay["busy"]) {
      ++still;
      EXPECT_EQ(replay["board"], Columns(BoardAfter(record, replay["move"].get<size_t>())));
    }
  }
  // Dumps taken during an animation are not compared, so a minimum of still ones keeps the test
  // from passing with hardly any board checked.
  EXPECT_GE(still, 5);
  EXPECT_TRUE(sawEnd);
  ASSERT_GT(closed, 0u) << "the replay closes by itself once its end has shown";
  ExpectUnchanged(run.dumps[closed], ranking);

  // This is a second replay, skipped before it had played through; the move counter must jump to
  // the end along with the board and the score.
  const Json& skipped = run.dumps[2 + kSamples]["replay"];
  ASSERT_FALSE(skipped.is_null());
  EXPECT_EQ(skipped["move"], record.moves.size());
  EXPECT_TRUE(skipped["atEnd"]);
  EXPECT_EQ(skipped["board"], Columns(end.board)) << "skip shows the final board at once";
  EXPECT_EQ(skipped["score"], end.score);
  EXPECT_FALSE(run.dumps[2 + kSamples]["texts"].contains("ReplayScreen/ReplayBoard/SkipReplay/Caption"));

  EXPECT_TRUE(run.dump["replay"].is_null());
  ExpectUnchanged(run.dump, ranking);
}

TEST(LeaderboardScripts, AGameThatCannotBeWatchedNowOrAtAllOpensNothingAndSaysWhy) {
  // One drop from seed 7 scores 0, so adding 4 gives a record that reads well but claims more than
  // its moves earn. The unchanged record serves the mid-turn case, where only the moment is wrong.
  tumblor::rules::GameRules game(7);
  game.Apply(game.DropInto(2));
  GameRecord overclaimed = *game.Record();
  overclaimed.score += 4;
  // A valid game on a 4 by 6 board, which cannot be shown on the game's 5 by 7 one.
  tumblor::rules::GameRules narrow(7, 4, 6);
  narrow.Apply(narrow.DropInto(1));
  struct Case {
    const char* name;
    const char* script;
    std::string record;
    std::string error;
  };
  const Case cases[] = {
      {"unreadable", "replay_refused.txt", "not a record", "Replay : not base64"},
      {"overclaimed", "replay_refused.txt", overclaimed.ToText(),
       "Replay : the record claims a score of 4; its moves score 0"},
      {"narrow", "replay_refused.txt", narrow.Record()->ToText(), "Replay : a record of a 4 by 6 board"},
      {"mid-turn", "replay_during_a_turn.txt", game.Record()->ToText(), "Replay : a turn is under way on the board"},
  };
  tumblor::testing::TempDir temp{"tumblor-scripts"};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::filesystem::create_directories(temp.Path() / each.name);
    // The file goes into a folder named after the case, the same name that is passed to the
    // driver, so three cases can share one script without seeing each other's rows.
    std::ofstream(temp.Path() / each.name / "playgames-scores.json")
        << Json{{"games", 1}, {"rows", {{"CgkI_tumblor_leaderboard_score", 0, "2024-04-30", 1, each.record}}}}.dump();
    auto run = tumblor::testing::RunDriverScript(std::filesystem::path(__FILE__).parent_path() / "scripts" / each.script,
                                                 temp.Path(), "", each.name);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.dump["replay"].is_null());
    EXPECT_FALSE(Shown(run.dump, "ReplayScreen"));
    EXPECT_TRUE(Shown(run.dump, "LeaderboardScreen"));
    const Json& errors = run.dump["errors"];
    // Exactly one error is allowed: the refusal must be reported, and must not set off others.
    ASSERT_EQ(errors.size(), 1u) << errors;
    EXPECT_TRUE(errors[0].get<std::string>().starts_with(each.error)) << errors[0];
  }
}
