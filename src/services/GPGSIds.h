#pragma once
// The play-services identifiers of the game. The leaderboard id is the one issued for the
// game's leaderboard; a release build replaces it with its own.

namespace tumblor {

struct GPGSIds {
  static constexpr const char* leaderboard_score = "CgkI_tumblor_leaderboard_score";
};

}  // namespace tumblor
