#pragma once
// The one seam between the game and a play-services client: the desktop runs the stand-in,
// the Android build plugs in the real service behind the same calls. Answers may come on any
// thread; the leaderboard hands them to the main thread before it reads them.
#include <cstdint>
#include <functional>
#include <string>

namespace tumblor {

class PlayGamesClient {
 public:
  virtual ~PlayGamesClient() = default;

  // Asks the service to sign the local player in; `onDone` gets the success value once, or
  // never while the attempt is pending.
  virtual void Authenticate(std::function<void(bool)> onDone) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> onDone) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  virtual void SignOut() = 0;
};

}  // namespace tumblor
