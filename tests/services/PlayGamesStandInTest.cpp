#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "services/PlayGamesStandIn.h"

using namespace tumblor;

namespace tumblor {
void PrintTo(const PlayGamesStandIn::Score& score, std::ostream* out) {
  *out << score.leaderboardId << ":" << score.value;
}
}  // namespace tumblor

namespace {

using Score = PlayGamesStandIn::Score;

class PlayGamesStandInTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.Path() / PlayGamesStandIn::kFileName; }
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
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(standIn.Submitted(), (std::vector<Score>{{"board", 6}}));
}

TEST_F(PlayGamesStandInTest, TheBoardKeepsTheBestDistinctScoresOfEveryRunInItsFile) {
  {
    PlayGamesStandIn first = SignedIn();
    for (std::int64_t value : {40, 0, 40, 7}) first.ReportScore(value, "board", {});
    first.ReportScore(99, "other board", {});
  }
  PlayGamesStandIn second = SignedIn();
  EXPECT_TRUE(second.Submitted().empty()) << "reports are counted per run";
  for (std::int64_t value = 100; value < 112; ++value) second.ReportScore(value, "board", {});
  PlayGamesStandIn third(File(), log);
  std::vector<Score> expected;
  for (std::int64_t value = 111; value >= 102; --value) expected.push_back({"board", value});
  expected.push_back({"other board", 99});
  EXPECT_EQ(third.KeptScores(), expected);
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayGamesStandInTest, AnUnreadableFileLogsOneErrorAndTheBoardStartsEmpty) {
  for (const char* text : {"not json", R"({"scores": [["board", "high"]]})", R"({"scores": 3})"}) {
    SCOPED_TRACE(text);
    std::ofstream(File()) << text;
    platform::Log fresh;
    PlayGamesStandIn standIn(File(), fresh);
    EXPECT_TRUE(standIn.KeptScores().empty());
    ASSERT_EQ(fresh.Lines().size(), 1u);
    EXPECT_EQ(fresh.Lines()[0].level, platform::Log::Level::Error);
  }
}
