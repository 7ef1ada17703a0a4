#pragma once
// Screens of the play services: the leaderboard board the desktop stand-in shows, and over it
// the replay of a game on one of its rows.
#include "platform/GameObject.h"

namespace tumblor {

class ScreenFactory;
class UiFactory;

class ServiceScreens {
 public:
  static platform::GameObject& Leaderboard(ScreenFactory& screens, UiFactory& ui, platform::GameObject& root);
};

}  // namespace tumblor
