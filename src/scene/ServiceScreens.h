#pragma once
// Screens of the play services: the leaderboard board the desktop stand-in shows, and over it
// the replay of a game on one of its rows.
#include "platform/GameObject.h"

namespace tumblor {

class GameReplay;
class ScreenFactory;
class UiFactory;

class ServiceScreens {
 public:
  static platform::GameObject& Leaderboard(ScreenFactory& screens, UiFactory& ui, platform::GameObject& root);
  // A finished game watched again from a row of `leaderboard`, over everything else: the game's
  // own background and header (the close button where the bar's is, the moves shown and the
  // score), the replay board where the board stands, and the skip button in the row under it.
  // The board and the skip button keep above a banner as the game's do.
  static GameReplay& Replay(UiFactory& ui, platform::GameObject& root, platform::GameObject& leaderboard);
};

}  // namespace tumblor
