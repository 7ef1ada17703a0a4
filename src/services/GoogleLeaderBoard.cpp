#include "services/GoogleLeaderBoard.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct LeaderboardHooks {
  platform::CallbackList<> show;
  platform::CallbackList<std::int32_t> add;
  platform::CallbackList<> logout;
};
LeaderboardHooks& Hooks() { return platform::Context::Current().Global<LeaderboardHooks>(); }
}  // namespace

platform::CallbackList<>& GoogleLeaderBoard::ShowLeaderboard() { return Hooks().show; }
platform::CallbackList<std::int32_t>& GoogleLeaderBoard::AddLeaderboard() { return Hooks().add; }
platform::CallbackList<>& GoogleLeaderBoard::LogoutLeaderboard() { return Hooks().logout; }

}  // namespace tumblor
