#include <gtest/gtest.h>

#include <deque>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "services/PlayGamesStandIn.h"

using namespace tumblor;

namespace tumblor {
// GoogleTest finds these printers through the namespace of the printed type, so they must stay in
// tumblor; inside the unnamed namespace below they would not be used.
void PrintTo(const PlayGamesStandIn::Score& score, std::ostream* out) {
  *out << score.leaderboardId << ":" << score.value;
}
void PrintTo(const PlayGamesStandIn::Row& row, std::ostream* out) {
  *out << row.leaderboardId << ":" << row.value << " " << row.date << " #" << row.game;
}
}  // namespace tumblor

namespace {

using Score = PlayGamesStandIn::Score;

class PlayGamesStandInTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.Path() / PlayGamesStandIn::kFileName; }
  // The empty callback is allowed, and an instance that has not been told otherwise accepts the
  // sign-in.
  PlayGamesStandIn SignedIn() {
    PlayGamesStandIn standIn(File(), log);
    standIn.Authenticate({});
    return standIn;
  }
  tumblor::testing::TempDir dir{"tumblor-playgames"};
  platform::Log log;
};

}  // namespace

TEST_F(PlayGamesStandInTest, SignInAnswersAsToldAndAPendingAttemptIsAnsweredWhenToldLater) {
  struct Case {
    const char* name;
    PlayGamesStandIn::SignIn answer;
    int answers;  // at once
    bool signedIn;
  };
  const Case cases[] = {{"ok", PlayGamesStandIn::SignIn::Ok, 1, true},
                        {"fail", PlayGamesStandIn::SignIn::Fail, 1, false},
                        {"pending", PlayGamesStandIn::SignIn::Pending, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayGamesStandIn standIn({}, log);
    standIn.SetSignIn(c.answer);
    std::vector<bool> answers;
    standIn.Authenticate([&](bool success) { answers.push_back(success); });
    EXPECT_EQ(static_cast<int>(answers.size()), c.answers);
    EXPECT_EQ(standIn.IsAuthenticated(), c.signedIn);
    EXPECT_EQ(standIn.SignInAttempts(), 1);
    // Only the pending attempt is still open, so this adds its one answer. The other two were
    // answered already and must not be answered again.
    standIn.SetSignIn(PlayGamesStandIn::SignIn::Ok);
    EXPECT_EQ(answers.size(), 1u) << "every attempt is answered once";
  }
}

TEST_F(PlayGamesStandInTest, ReportsAreRefusedWhenSignedOutOrToldToFail) {
  PlayGamesStandIn standIn({}, log);
  std::vector<bool> answers;
  auto report = [&](std::int64_t value) { standIn.ReportScore(value, "board", [&](bool ok) { answers.push_back(ok); }); };
  report(5);
  standIn.Authenticate({});
  report(6);
  standIn.SetSubmit(false);
  report(7);
  standIn.SetSubmit(true);
  standIn.SignOut();
  report(8);
  // Every report gets its answer, refused or not: 5 comes before the sign-in, 7 while submitting
  // is set to fail, and 8 after signing out. Only 6 is stored.
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(standIn.Submitted(), (std::deque<Score>{{"board", 6}}));
}

TEST_F(PlayGamesStandInTest, OnlyTheLastHundredReportsOfARunAreKept) {
  PlayGamesStandIn standIn = SignedIn();
  for (std::int64_t value = 1; value <= 250; ++value) standIn.ReportScore(value, "board", {});
  ASSERT_EQ(standIn.Submitted().size(), PlayGamesStandIn::kKeptReports);
  // Of the reports 1 to 250 the last 100 stay, which are 151 to 250.
  EXPECT_EQ(standIn.Submitted().front().value, 151);
  EXPECT_EQ(standIn.Submitted().back().value, 250);
}

TEST_F(PlayGamesStandInTest, TheBoardKeepsOneRowPerFinishedGameOfEveryRunInItsFile) {
  using Row = PlayGamesStandIn::Row;
  {
    PlayGamesStandIn first = SignedIn();
    for (std::int64_t value : {4, 40, 520}) first.ReportScore(value, "board", {});  // running scores: no rows
    EXPECT_TRUE(first.Rows().empty());
    first.GameFinished("board", 40, "2026-12-24");
    first.GameFinished("board", 40, "2026-12-25");
    first.GameFinished("other board", 99, "2026-12-25");
    first.SignOut();
    first.GameFinished("board", 1000, "2026-12-25");  // signed out: not kept
  }
  PlayGamesStandIn second = SignedIn();
  EXPECT_TRUE(second.Submitted().empty()) << "reports are counted per run";
  // The first run numbered its games 1 to 3, and the signed-out one took no number, so these
  // twelve become 4 to 15.
  for (int game = 0; game < 12; ++game) second.GameFinished("board", 100 + game, "2026-12-26");
  PlayGamesStandIn third(File(), log);
  std::vector<Row> expected;
  // A board keeps its ten best rows: 111 (game 15) down to 102 (game 6). The 101, the 100 and both
  // 40s drop out, while the other board keeps its single row.
  for (int game = 11; game >= 2; --game) expected.push_back({"board", 100 + game, "2026-12-26", 4 + game, ""});
  expected.push_back({"other board", 99, "2026-12-25", 3, ""});
  EXPECT_EQ(third.Rows(), expected);
  EXPECT_EQ(third.LastGame(), 15);

  PlayGamesStandIn fourth = SignedIn();
  fourth.GameFinished("other board", 99, "2026-12-27", "AQAFBw==");
  EXPECT_EQ(fourth.Rows().back(), (Row{"other board", 99, "2026-12-27", 16, "AQAFBw=="}))
      << "an equal score ranks after the earlier game";
  EXPECT_EQ(PlayGamesStandIn(File(), log).Rows().back().record, "AQAFBw==") << "a game's record is kept with its row";
  // No temporary file may stay behind once the rows are saved.
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayGamesStandInTest, AnOlderFileOfRunningScoresKeepsItsBestPerBoardAsAnUndatedRow) {
  std::ofstream(File()) << R"({"scores": [["board", 492], ["board", 460], ["other", 7], ["board", 444]]})";
  PlayGamesStandIn standIn(File(), log);
  // Such files hold no dates or games, so the rows get an empty date and game 0, and numbering
  // starts afresh. Of the three scores for "board" only 492 stays.
  EXPECT_EQ(standIn.Rows(), (std::vector<PlayGamesStandIn::Row>{{"board", 492, "", 0, ""}, {"other", 7, "", 0, ""}}));
  EXPECT_EQ(standIn.LastGame(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayGamesStandInTest, AnUnreadableFileLogsOneErrorAndTheBoardStartsEmpty) {
  // One bad entry rejects the whole file: in the fourth text the first row is fine, but the second
  // has a number as its date, and neither is kept.
  for (const char* text : {"not json", R"({"scores": [["board", "high"]]})", R"({"scores": 3})",
                           R"({"games": 2, "rows": [["board", 5, "2026-12-25", 1], ["board", 5, 7, 2]]})",
                           R"({"rows": []})"}) {
    SCOPED_TRACE(text);
    std::ofstream(File()) << text;
    // Each text gets a log of its own, so the count of one error belongs to that text alone.
    platform::Log fresh;
    PlayGamesStandIn standIn(File(), fresh);
    EXPECT_TRUE(standIn.Rows().empty());
    EXPECT_EQ(standIn.LastGame(), 0);
    ASSERT_EQ(fresh.Lines().size(), 1u);
    EXPECT_EQ(fresh.Lines()[0].level, platform::Log::Level::Error);
  }
}
