#pragma once
// The board the play-services stand-in shows: one row per finished game reported to the game's
// leaderboard in this and earlier runs, best first, with the day the game ended; the newest
// game's row carries a mark, and the row of a game with a record a play button that raises
// WatchGame with it. Filled each time it is shown; the scene closes it.
#include <string>
#include <vector>

#include "platform/CallbackList.h"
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
  std::vector<platform::Ref<platform::GameObject>> watchButtons;
  platform::Ref<platform::GameObject> emptyNote;  // shown while no game was reported yet

  void OnEnable() override { Refresh(); }
  void Refresh();
  // The play button of the row at `place` (0 for the best).
  void Watch(size_t place);

  // Raised with the record of the game a play button was pressed for; the scene shows it.
  platform::CallbackList<const std::string&> WatchGame;

 private:
  std::vector<std::string> records_;  // of each place's game as shown, "" for none
};

}  // namespace tumblor
