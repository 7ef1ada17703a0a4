#pragma once
// The board the play-services stand-in shows: the best scores reported to the game's
// leaderboard in this and earlier runs, best first, one row per place. Filled each time it is
// shown; its close button hides it.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace tumblor {

class LeaderboardScreen : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Text>> values;  // one per place, best first
  platform::Ref<platform::GameObject> emptyNote;      // shown while nothing was reported yet

  void OnEnable() override { Refresh(); }
  void Refresh();
  void Close() { Owner().SetActive(false); }
};

}  // namespace tumblor
