#pragma once
// The play-services platform of a run: what the game configured, whether it was made the
// active social platform, and the client that answers for the service. Unless a build installs
// its own client (the Android build, the real service), the desktop stand-in answers.
#include <memory>

#include "services/PlayGamesClientConfiguration.h"

namespace platform {
class Context;
}

namespace tumblor {

class PlayGamesClient;
class PlayGamesStandIn;

class PlayGamesPlatform {
 public:
  static void InitializeInstance(const PlayGamesClientConfiguration& configuration);
  // Configures the platform as the game wants it (saved games, e-mail, a server auth code
  // without forced refresh, an ID token), turns the debug log on and activates it.
  static void ActivateForGame();
  static bool& DebugLogEnabled();
  static void Activate();
  static bool IsActive();
  static const PlayGamesClientConfiguration& Configuration();

  // The run's client; the stand-in, made on first use, unless one was installed before.
  static PlayGamesClient& Client(platform::Context& run);
  static void Install(platform::Context& run, std::unique_ptr<PlayGamesClient> client);
  // The stand-in when it is the run's client, else nullptr.
  static PlayGamesStandIn* StandIn(platform::Context& run);
};

}  // namespace tumblor
