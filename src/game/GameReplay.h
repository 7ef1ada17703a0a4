#pragma once
// A finished game watched again from its record. A replay board (GameController_Tumblor::Replay)
// stands in `areaParent` and is given the record's moves one by one, on a beat of `moveSeconds`,
// each once the board is still: a move held up by a long chain before it plays as soon as the
// board rests, and the one after it comes up to half a beat early. So the game plays out with
// its own landings, merges and power-ups at a pace a player can follow. Skip shows the final
// board at once. The final board stays for `endSeconds`, then the replay closes by itself, as
// its close button closes it.
//
// The object this sits on is the replay's screen, shown while a replay runs, over the game's
// own board, which takes no touch or key meanwhile. Nothing the replay does is kept: its board
// keeps nothing and raises no game event.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "rules/GameRecord.h"

namespace tumblor {

class GameController_Tumblor;

class GameReplay : public platform::Component {
 public:
  // ---- Scene values ----
  std::string areaTemplate;  // the replay board's template
  platform::Ref<platform::GameObject> areaParent;
  platform::Ref<platform::Text> moveText;   // "12 / 80"
  platform::Ref<platform::Text> scoreText;  // the score the moves shown so far reached
  platform::Ref<platform::GameObject> skipButton;  // hidden once the end shows
  float moveSeconds = 0.25f;
  float endSeconds = 2.5f;

  // Shows the game `recordText` records, from its start. A text that is no record, a record
  // the rules refuse or one of another board's size shows nothing and logs why; so does a
  // turn under way on the game's own board.
  bool Watch(const std::string& recordText);
  void Skip();
  void Close();

  // The board being watched: none when no replay runs.
  const GameController_Tumblor* Board() const { return board_.Get(); }
  std::size_t MovesShown() const { return shown_; }
  std::size_t MoveCount() const { return record_ ? record_->moves.size() : 0; }
  // Every move is shown and the board is still.
  bool AtEnd() const;

  void Update() override;

 private:
  bool Refuse(const std::string& reason);
  // A new board with the record's first `moves` on it; the old one, mid-move or not, goes.
  bool ShowBoard(std::size_t moves);
  bool Still() const;
  void ShowProgress();

  std::optional<rules::GameRecord> record_;
  platform::Ref<GameController_Tumblor> board_;
  std::size_t shown_ = 0;
  float sinceMove_ = 0;
  float sinceEnd_ = 0;
};

}  // namespace tumblor
