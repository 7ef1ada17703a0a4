#pragma once
// The play-services platform of a run: what the game configured, whether it was made the
// active social platform, and the client that answers for the service. Unless a build installs
// its own client (the Android build, the real service), the desktop stand-in answers, or, once
// a ranking server is named, the server's client with the stand-in as its local board.
#include <memory>
#include <string>

#include "services/PlayGamesClientConfiguration.h"
#include "services/PlayGamesServerClient.h"

namespace platform {
class Context;
}

namespace tumblor {

class PlayGamesClient;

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
  // The stand-in that keeps this device's board: the run's client, or the server client's
  // local board; nullptr when another client was installed.
  static PlayGamesStandIn* StandIn(platform::Context& run);
  // Makes the run's client talk to the ranking server at `url`, keeping the stand-in (with
  // its state) as its local board; once per run: a second call returns the first client.
  static PlayGamesServerClient& UseServer(platform::Context& run, const std::string& url,
                                          PlayGamesServerClient::Keys keys);
  // The server client when it is the run's client, else nullptr.
  static PlayGamesServerClient* Server(platform::Context& run);
};

}  // namespace tumblor
