// The leaderboard component in the real game, against the play-services stand-in (or a client
// of the test's own where the stand-in cannot show a case).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/Play.h"
#include "platform/Button.h"
#include "scene/GameScene.h"
#include "services/GPGSIds.h"
#include "services/GoogleLeaderBoard.h"
#include "services/PlayGamesClient.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesStandIn.h"

using namespace tumblor;
using tumblor::testing::Play;

namespace {

// The answer is captured by value because the returned function is called later, after this call's
// parameter is gone.
std::function<void(platform::Context&)> SignIn(PlayGamesStandIn::SignIn answer) {
  return [answer](platform::Context& ctx) { PlayGamesPlatform::StandIn(ctx)->SetSignIn(answer); };
}

class LeaderboardGame {
 public:
  explicit LeaderboardGame(std::function<void(platform::Context&)> prepare = {}) : play(std::move(prepare)) {
    play.Controller().SetCoinProbability(0);  // no coin refreshes the counters in between
  }
  PlayGamesStandIn& StandIn() { return *PlayGamesPlatform::StandIn(*play.game.ctx); }
  // Returns everything submitted since the game began, not just the newest values, so a test that
  // wants the effect of one move notes the size first. The board id is checked on the way.
  std::vector<std::int64_t> Submitted() {
    std::vector<std::int64_t> values;
    for (const auto& score : StandIn().Submitted()) {
      EXPECT_EQ(score.leaderboardId, GPGSIds::leaderboard_score);
      values.push_back(score.value);
    }
    return values;
  }
  // A 4 dropped onto a 4: the score grows by 8.
  void Merge() {
    play.Place({{0, 0, 4}});
    // A failed assert leaves only this helper; the calling test goes on.
    ASSERT_TRUE(play.DropNumber(0, 4));
  }
  // The menu's ranking tile, with the menu open.
  void PressLeaderboard() {
    Director::Instance()->MenuScreen->SetActive(true);
    play.game.ctx->Find("MenuScreen/Card/Leaderboard")->GetComponent<platform::Button>()->Press();
    // Sign-in answers are delivered on a frame, so one has to pass before the caller looks at the
    // result.
    play.game.Frames(1);
  }
  bool BoardVisible() { return play.game.ctx->Find("LeaderboardScreen") != nullptr; }

  Play play;
};

}  // namespace

TEST(GoogleLeaderBoard, SignedInEveryScoreChangeIsSubmittedOncePerCounter) {
  LeaderboardGame game;
  ASSERT_TRUE(GoogleLeaderBoard::IsLogin());
  // Starting the game may already have submitted scores, so only the values after this point are
  // compared.
  const size_t before = game.Submitted().size();
  game.Merge();
  std::vector<std::int64_t> submitted = game.Submitted();
  // The score counter and the top-score counter each report the new value once.
  EXPECT_EQ(std::vector<std::int64_t>(submitted.begin() + before, submitted.end()),
            (std::vector<std::int64_t>{8, 8}));
  EXPECT_TRUE(game.play.game.ctx->GetLog().Contains("Update Score Success"));
}

TEST(GoogleLeaderBoard, AFailedSubmissionIsOnlyLoggedAndNotRetried) {
  LeaderboardGame game([](platform::Context& ctx) { PlayGamesPlatform::StandIn(ctx)->SetSubmit(false); });
  game.Merge();
  // Gives an answer that is still waiting its turn the chance to reach the log.
  game.play.game.Frames(1);
  EXPECT_TRUE(game.Submitted().empty());
  EXPECT_TRUE(game.play.game.ctx->GetLog().Contains("Update Score Fail"));
  EXPECT_FALSE(game.play.game.ctx->GetLog().Contains("Update Score Success"));
  // A failed submission does not count as a lost sign-in.
  EXPECT_TRUE(GoogleLeaderBoard::IsLogin());
  EXPECT_EQ(game.play.game.NumberAt(0, 0), 8);
}

TEST(GoogleLeaderBoard, WithSignInFailingNothingIsSubmittedEachRefreshTriesAgainAndTheGamePlaysOn) {
  LeaderboardGame game(SignIn(PlayGamesStandIn::SignIn::Fail));
  // Taken as a baseline, since the start of the game makes at least one attempt of its own.
  const int attempts = game.StandIn().SignInAttempts();
  EXPECT_GE(attempts, 1);
  game.Merge();
  EXPECT_FALSE(GoogleLeaderBoard::IsLogin());
  EXPECT_TRUE(game.Submitted().empty());
  // Both counters refresh in the same frame: the first starts a try, the second finds it in flight.
  EXPECT_EQ(game.StandIn().SignInAttempts(), attempts + 1);
  EXPECT_EQ(game.play.game.NumberAt(0, 0), 8);
  EXPECT_EQ(game.play.Controller().gameState->Score(), 8);
}

TEST(GoogleLeaderBoard, TheLeaderboardButtonSignsInFirstAndShowsTheBoardOnTheNextPress) {
  LeaderboardGame game(SignIn(PlayGamesStandIn::SignIn::Fail));
  const int attempts = game.StandIn().SignInAttempts();
  // The earlier attempt has already failed, so this only decides how the next one is answered.
  game.StandIn().SetSignIn(PlayGamesStandIn::SignIn::Ok);
  game.PressLeaderboard();
  EXPECT_EQ(game.StandIn().SignInAttempts(), attempts + 1);
  // The press that signs in does not go on to open the board once the answer arrives; the player
  // has to press again.
  EXPECT_EQ(game.StandIn().BoardsShown(), 0);
  EXPECT_FALSE(game.BoardVisible());
  EXPECT_TRUE(GoogleLeaderBoard::IsLogin());

  game.PressLeaderboard();
  EXPECT_EQ(game.StandIn().BoardsShown(), 1);
  EXPECT_TRUE(game.BoardVisible());
}

TEST(GoogleLeaderBoard, OneSignInAttemptAtATimeAndItsAnswerArrivesOnTheNextFrame) {
  // An attempt without an answer blocks new ones: the score refreshes and the button press below
  // would each have started another.
  LeaderboardGame game(SignIn(PlayGamesStandIn::SignIn::Pending));
  EXPECT_EQ(game.StandIn().SignInAttempts(), 1);
  game.Merge();
  game.PressLeaderboard();
  EXPECT_EQ(game.StandIn().SignInAttempts(), 1) << "the pending attempt is still in flight";

  // Also answers the attempt that is already waiting.
  game.StandIn().SetSignIn(PlayGamesStandIn::SignIn::Ok);
  EXPECT_FALSE(GoogleLeaderBoard::IsLogin()) << "the answer waits for the main thread's turn";
  game.play.game.Frames(1);
  EXPECT_TRUE(GoogleLeaderBoard::IsLogin());
}

namespace {
// Answers from a thread of its own, as a real service may.
class WorkerClient final : public PlayGamesClient {
 public:
  void Authenticate(std::function<void(bool)> onDone) override {
    ++attempts;
    // Joining at once means the callback has finished on the other thread before this returns. The
    // test thus needs no waiting, and the callback still comes from a thread that is not the main
    // one.
    std::thread([onDone] { onDone(true); }).join();
  }
  // Stays true even after SignOut, so the signed-out state seen at the end of the test must come
  // from GoogleLeaderBoard itself.
  bool IsAuthenticated() const override { return true; }
  void ReportScore(std::int64_t, const std::string&, std::function<void(bool)> onDone) override {
    std::thread([onDone] { onDone(true); }).join();
  }
  void ShowLeaderboardUI(const std::string&) override {}
  void SignOut() override { ++signOuts; }
  int attempts = 0, signOuts = 0;
};
}  // namespace

TEST(GoogleLeaderBoard, AnswersFromAnotherThreadReachTheGameOnTheMainThreadAndSignOutClearsTheState) {
  // A plain view of the client for reading its counters. The unique_ptr moves into the platform,
  // so it may be used only while the game is alive.
  WorkerClient* client = nullptr;
  Play play([&client](platform::Context& ctx) {
    auto owned = std::make_unique<WorkerClient>();
    client = owned.get();
    PlayGamesPlatform::Install(ctx, std::move(owned));
  });
  ASSERT_EQ(client->attempts, 1);
  EXPECT_TRUE(GoogleLeaderBoard::IsLogin());
  GoogleLeaderBoard::AddLeaderboard().Invoke(40);
  // The client has already called back by now, so the missing line shows that the answer is held
  // until the next frame.
  EXPECT_FALSE(play.game.ctx->GetLog().Contains("Update Score Success"));
  play.game.Frames(1);
  EXPECT_TRUE(play.game.ctx->GetLog().Contains("Update Score Success"));

  GoogleLeaderBoard::LogoutLeaderboard().Invoke();
  EXPECT_EQ(client->signOuts, 1);
  EXPECT_FALSE(GoogleLeaderBoard::IsLogin());
  GoogleLeaderBoard::LogoutLeaderboard().Invoke();
  EXPECT_EQ(client->signOuts, 1) << "signed out already";
}

// Hooks are added each time the scene starts. With one start and two reloads, hooks that were not
// removed would add up to 3 where 1 is expected.
TEST(GoogleLeaderBoard, AReloadedSceneLeavesExactlyOneSetOfHooks) {
  LeaderboardGame game;
  for (int reload = 0; reload < 2; ++reload) {
    game.play.game.ctx->LoadScene(GameScene::kName);
    game.play.game.Frames(2);
  }
  EXPECT_EQ(GoogleLeaderBoard::ShowLeaderboard().Count(), 1);
  EXPECT_EQ(GoogleLeaderBoard::AddLeaderboard().Count(), 1);
  EXPECT_EQ(GoogleLeaderBoard::LogoutLeaderboard().Count(), 1);
  EXPECT_EQ(game.StandIn().BoardShown.Count(), 1);
}
