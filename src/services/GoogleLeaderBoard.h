#pragma once
// Connects the game to its one play-services leaderboard: signs the player in, submits
// scores, opens the board on request and signs out. Other parts only raise the class-wide
// hooks, which this component fills when it starts; with nothing subscribed a raise does
// nothing.
//
// Sign-in state, shared by the run:
//   isLogin    the last answered attempt succeeded (and no sign-out came since)
//   in flight  an attempt was made and not answered yet; no second one starts meanwhile
// The service's answers are handed to the main thread before they touch either.
#include <cstdint>

#include "platform/CallbackList.h"
#include "platform/Component.h"

namespace tumblor {

class PlayGamesClient;

class GoogleLeaderBoard : public platform::Component {
 public:
  static platform::CallbackList<>& ShowLeaderboard();
  static platform::CallbackList<std::int32_t>& AddLeaderboard();
  static platform::CallbackList<>& LogoutLeaderboard();
  // Whether the player is signed in, as the game knows it.
  static bool IsLogin();

  void Start() override;
  // With a ranking server: its queue is sent from here, when due.
  void Update() override;
  bool NeedsUpdate() const override;
  double SecondsToWork() const override;
  void LogIn();
  void OnShowLeaderBoard();
  void OnAddScoreToLeaderBorad(std::int32_t score);
  void OnLogOut();

 private:
  PlayGamesClient& Client() const;
};

}  // namespace tumblor
