#pragma once
// The RANKING board. Without a ranking server: one row per finished game reported to the
// game's leaderboard in this and earlier runs (the play-services stand-in's), best first, with
// the day the game ended; the newest game's row carries a mark. With one: the server's board of
// the span its tab names (today, this week, all time), the player's rank, and the rows around
// the player when they are below the top; this device's board, said to be so, while the
// server cannot be reached. A row's play button raises WatchGame with its game's record (a
// server row's record is fetched first). Filled each time it is shown; the scene closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "services/PlayGamesServerClient.h"

namespace tumblor {

class LeaderboardScreen : public platform::Component {
 public:
  using Window = PlayGamesServerClient::Window;
  // One of each per place, best first.
  struct Row {
    platform::Ref<platform::Text> place, value, date;  // the local board's
    platform::Ref<platform::Text> name, points;        // the server's
    platform::Ref<platform::GameObject> newestMark, youMark, watchButton;
  };
  std::vector<Row> rows;
  platform::Ref<platform::GameObject> emptyNote;  // shown while no game was reported yet
  // Shown with a server: the span's tabs, in Window order, and a line of status.
  std::vector<platform::Ref<platform::GameObject>> tabs;
  platform::Ref<platform::Text> status;
  // The status texts; "{n}" in rankText is the player's rank, "{n}" in playerText a player id
  // (English texts: they are translated as they are filled).
  std::string loadingText, offlineText, rankText, noRankText, playerText, unavailableText;

  void OnEnable() override { Refresh(); }
  void Refresh();
  void ShowTab(Window window);
  // The play button of the row at `place` (0 for the top one).
  void Watch(size_t place);
  Window Tab() const { return tab_; }

  // Raised with the record of the game a play button was pressed for; the scene shows it.
  platform::CallbackList<const std::string&> WatchGame;

 private:
  void ShowLocal();
  void ShowServerBoard(const PlayGamesServerClient::Board& board);
  void ShowParts(bool server);
  void SetStatus(std::string text);
  std::string Filled(const std::string& text, std::int64_t number) const;

  Window tab_ = Window::Day;
  int fetches_ = 0;  // an answer to an older fetch than the last is dropped
  // Of each place's game as shown: its record (local rows) or its id (server rows), "" for none.
  std::vector<std::string> records_, gameIds_;
};

}  // namespace tumblor
