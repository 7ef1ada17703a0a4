#pragma once
// What the play-services client is asked for when it is set up.

namespace tumblor {

class PlayGamesClientConfiguration {
 public:
  PlayGamesClientConfiguration& EnableSavedGames() { savedGames = true; return *this; }
  PlayGamesClientConfiguration& RequestEmail() { email = true; return *this; }
  PlayGamesClientConfiguration& RequestServerAuthCode(bool forceRefresh) {
    serverAuthCode = true;
    forceRefreshOfAuthCode = forceRefresh;
    return *this;
  }
  PlayGamesClientConfiguration& RequestIdToken() { idToken = true; return *this; }

  bool savedGames = false;
  bool email = false;
  bool serverAuthCode = false;
  bool forceRefreshOfAuthCode = false;
  bool idToken = false;
};

}  // namespace tumblor
