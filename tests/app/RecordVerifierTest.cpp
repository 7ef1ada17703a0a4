// `tumblor --verify` as a server would run it: the built game, a record on standard input or in
// a file, one line of verdict and the exit status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "TempDir.h"
#include "rules/RandomPlayer.h"
#include "rules/RecordReplay.h"

using tumblor::rules::GameRecord;
using tumblor::testing::RandomPlayer;
using tumblor::testing::TempDir;

namespace {

// Standard output and exit status of one run; exitCode stays -1 if the run could not be started or
// the shell ended by a signal.
struct GameRun {
  int exitCode = -1;
  std::string out;
};

// The game run with `arguments` in an empty home with no data folder to find: a verification
// must need neither.
GameRun RunGame(const TempDir& home, const std::string& arguments) {
  // The arguments go in unquoted so that the shell still acts on a "< file" among them; callers
  // quote their own paths. Standard error is dropped, so out holds the verdict alone.
  const std::string command = "HOME='" + home.Path().string() + "' XDG_DATA_HOME='" + home.Path().string() +
                              "' TUMBLOR_DATA_DIR=/nonexistent '" + TUMBLOR_BINARY + "' " + arguments + " 2>/dev/null";
  GameRun run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), out)) run.out += buffer.data();
  const int status = pclose(out);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(RecordVerifier, PrintsTheVerdictOfARecordOnStandardInputOrInAFileAndSaysItByItsExitStatus) {
  // A fixed seed plays the same game each time, with hammers and swaps available to it.
  const GameRecord record = *RandomPlayer::Play({.seed = 3, .hammers = 2, .swaps = 2}).Record();
  const tumblor::rules::ReplayResult replayed = tumblor::rules::RecordReplay::Replay(record);
  // The case with an added move relies on this: only after a finished game is one more move
  // certain to be refused for coming after the end.
  ASSERT_TRUE(replayed.valid && replayed.ended);
  GameRecord forgedScore = record;
  // Only the claim changes. The moves still score the real total, so the verdict can name both
  // numbers.
  forgedScore.score += 100;
  GameRecord forgedMove = record;
  // Repeats the first move at the end. Moves are numbered from 0 in the verdict: a record of 40
  // moves has 0 to 39, and the added one is reported as move 40.
  forgedMove.moves.push_back(forgedMove.moves.front());

  // The text in out is compared as the start of the output, which lets the file case give only the
  // score and leave the rest to the case before it.
  struct Case {
    const char* name;
    std::string text;
    bool onStandardInput;
    int exitCode;
    std::string out;
  };
  for (const Case& c : {
           Case{"a valid record, with whitespace around it", "\n  " + record.ToText() + " \r\n", true, 0,
                "valid: score " + std::to_string(record.score) + ", " + std::to_string(record.moves.size()) +
                    " turns, " + std::to_string(replayed.merges) + " merges, largest " +
                    std::to_string(replayed.largest) + ", ended\n"},
           Case{"a valid record in a file", record.ToText(), false, 0, "valid: score " + std::to_string(record.score)},
           Case{"a record with a changed score", forgedScore.ToText(), true, 1,
                "invalid: the record claims a score of " + std::to_string(record.score + 100) + "; its moves score " +
                    std::to_string(record.score) + "\n"},
           Case{"a record with a move after the end", forgedMove.ToText(), false, 1,
                "invalid: move " + std::to_string(record.moves.size()) + ": a move after the game ended\n"},
           Case{"no record at all", "", true, 1, "invalid: the text is empty\n"},
       }) {
    SCOPED_TRACE(c.name);
    TempDir home("tumblor-verify");
    const auto file = home.Path() / "record.txt";
    // Written for both ways of input, as standard input is redirected from this file. The
    // temporary stream closes here, before the game opens the file.
    std::ofstream(file) << c.text;
    const std::string source = "'" + file.string() + "'";
    const GameRun run = RunGame(home, c.onStandardInput ? "--verify - < " + source : "--verify " + source);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    // The test's own file has to go first; whatever is still in the home folder was then put there
    // by the game.
    std::filesystem::remove(file);
    EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "the verification left files behind";
  }
}

// One path does not exist, the other is a folder, which exists but has no text to read. Both must
// give status 2 and no verdict, so that a caller can tell them from an invalid record, which gives
// 1.
TEST(RecordVerifier, AFileThatCannotBeReadIsABadArgument) {
  TempDir home("tumblor-verify");
  for (const std::string& path : {(home.Path() / "missing.txt").string(), home.Path().string()}) {
    SCOPED_TRACE(path);
    const GameRun run = RunGame(home, "--verify '" + path + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
  }
}
