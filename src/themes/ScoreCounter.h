#pragma once
// Shows the current game's score and keeps it current: it follows the state of the current
// game id, re-finding it on every change of the progress record, and hands every value it
// shows to the leaderboard.
#include <memory>

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Text.h"
#include "progress/GameState.h"

namespace tumblor {

class ScoreCounter : public platform::Component {
 public:
  platform::Ref<platform::Text> label;
  std::shared_ptr<GameState> currentGameState;
  // Raised each time it shows its value anew, for what reacts to the score as it is shown.
  platform::CallbackList<> ValueShown;

  virtual std::int32_t Value() const { return currentGameState->Score(); }
  void OnProgressUpdate();
  void OnStateUpdate();
  void Start() override;

 private:
  void Follow(std::shared_ptr<GameState> state);
  int followed_ = 0;  // how many states it has followed: only the last one's changes count
};

}  // namespace tumblor
