#pragma once
// Our stand-in for the play-services client, which is not available on the desktop: it keeps
// what the game configured and whether it was made the active social platform.
#include "services/PlayGamesClientConfiguration.h"

namespace tumblor {

class PlayGamesPlatform {
 public:
  static void InitializeInstance(const PlayGamesClientConfiguration& configuration);
  static bool& DebugLogEnabled();
  static void Activate();
  static bool IsActive();
  static const PlayGamesClientConfiguration& Configuration();
};

}  // namespace tumblor
