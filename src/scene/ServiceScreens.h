#pragma once
// Screens of the play services: the leaderboard board the desktop stand-in shows.
#include "platform/GameObject.h"

namespace tumblor {

class ScreenFactory;
class UiFactory;

class ServiceScreens {
 public:
  static platform::GameObject& Leaderboard(ScreenFactory& screens, UiFactory& ui, platform::GameObject& root);
};

}  // namespace tumblor
