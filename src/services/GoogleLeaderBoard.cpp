/*
 * The static hooks and the component's handlers work on one LeaderboardHooks object held by the
 * context. Start signs in and subscribes the handlers; a show or score request that finds the
 * player signed out starts a sign-in and is then dropped, not repeated after success. Callbacks
 * given to the client capture pointers to the state, the log or the main-thread queue instead of
 * the component, which may be gone when the answer comes.
 */
#include "services/GoogleLeaderBoard.h"

#include <limits>

#include "platform/Context.h"
#include "services/GPGSIds.h"
#include "services/PlayGamesClient.h"
#include "services/PlayGamesPlatform.h"
#include "services/PlayGamesServerClient.h"

namespace tumblor {

namespace {
struct LeaderboardHooks {
  platform::CallbackList<> show;
  platform::CallbackList<std::int32_t> add;
  platform::CallbackList<> logout;
  bool isLogin = false;
  bool signInInFlight = false;
};
LeaderboardHooks& Hooks(platform::Context& run) { return run.Global<LeaderboardHooks>(); }
LeaderboardHooks& Hooks() { return Hooks(platform::Context::Current()); }
}  // namespace

platform::CallbackList<>& GoogleLeaderBoard::ShowLeaderboard() { return Hooks().show; }
platform::CallbackList<std::int32_t>& GoogleLeaderBoard::AddLeaderboard() { return Hooks().add; }
platform::CallbackList<>& GoogleLeaderBoard::LogoutLeaderboard() { return Hooks().logout; }
bool GoogleLeaderBoard::IsLogin() { return Hooks().isLogin; }

PlayGamesClient& GoogleLeaderBoard::Client() const { return PlayGamesPlatform::Client(Ctx()); }

void GoogleLeaderBoard::Start() {
  PlayGamesPlatform::DebugLogEnabled() = true;
  PlayGamesPlatform::Activate();
  LogIn();
  // Bound to this component: a scene reload drops them with it, and the new one adds its own.
  auto& hooks = Hooks(Ctx());
  hooks.show.Add(*this, [this] { OnShowLeaderBoard(); });
  hooks.add.Add(*this, [this](std::int32_t score) { OnAddScoreToLeaderBorad(score); });
  hooks.logout.Add(*this, [this] { OnLogOut(); });
}

void GoogleLeaderBoard::Update() {
  if (PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx())) server->Pump();
}

bool GoogleLeaderBoard::NeedsUpdate() const {
  PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx());
  return server && server->HasWorkNow();
}

double GoogleLeaderBoard::SecondsToWork() const {
  PlayGamesServerClient* server = PlayGamesPlatform::Server(Ctx());
  // Infinity means that no update is ever due on this component's account.
  return server ? server->SecondsToWork() : std::numeric_limits<double>::infinity();
}

void GoogleLeaderBoard::LogIn() {
  auto& run = Ctx();
  auto& hooks = Hooks(run);
  if (hooks.signInInFlight) return;
  // Set before the call, because a client may answer before Authenticate returns.
  hooks.signInInFlight = true;
  // The state lives as long as the run, and so does its queue: the answer may outlive us.
  LeaderboardHooks* state = &hooks;
  platform::MainThreadQueue* mainThread = &run.MainThread();
  Client().Authenticate([state, mainThread](bool success) {
    mainThread->Post([state, success] {
      // Cleared on failure too; otherwise LogIn would return early from then on and no later
      // request could retry.
      state->signInInFlight = false;
      state->isLogin = success;
    });
  });
}

void GoogleLeaderBoard::OnShowLeaderBoard() {
  if (!IsLogin()) {
    LogIn();
    return;
  }
  Client().ShowLeaderboardUI(GPGSIds::leaderboard_score);
}

void GoogleLeaderBoard::OnAddScoreToLeaderBorad(std::int32_t score) {
  if (!IsLogin()) {
    LogIn();
    return;
  }
  PlayGamesClient& client = Client();
  // isLogin holds the last posted answer, so the client is also asked for its present state before
  // a score goes out.
  if (!client.IsAuthenticated()) return;
  platform::Log* log = &Ctx().GetLog();
  platform::MainThreadQueue* mainThread = &Ctx().MainThread();
  client.ReportScore(static_cast<std::int64_t>(score), GPGSIds::leaderboard_score, [log, mainThread](bool success) {
    mainThread->Post([log, success] { log->Info(success ? "Update Score Success" : "Update Score Fail"); });
  });
}

void GoogleLeaderBoard::OnLogOut() {
  // Without a completed sign-in there is no session to end, and the client is not called.
  if (!IsLogin()) return;
  Client().SignOut();
  Hooks(Ctx()).isLogin = false;
}

}  // namespace tumblor
