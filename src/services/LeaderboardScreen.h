#pragma once
// The board the play-services stand-in shows: one row per finished game reported to the game's
// leaderboard in this and earlier runs, best first, with the day the game ended; the newest
// game's row carries a mark. Filled each time it is shown; the scene closes it.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace tumblor {

class LeaderboardScreen : public platform::Component {
 public:
  // One of each per place, best first.
  std::vector<platform::Ref<platform::Text>> values;
  std::vector<platform::Ref<platform::Text>> dates;
  std::vector<platform::Ref<platform::GameObject>> newestMarks;
  platform::Ref<platform::GameObject> emptyNote;  // shown while no game was reported yet

  void OnEnable() override { Refresh(); }
  void Refresh();
};

}  // namespace tumblor
