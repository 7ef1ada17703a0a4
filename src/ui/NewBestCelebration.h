#pragma once
// Celebrates the moment in a game that the score first passes the best the game began with:
// the BEST counter pops ("Pop") and BestPassed is raised, once a game, not on every point
// after. A game begun with no best to beat (the very first) has nothing to celebrate, and a
// resumed game that already holds the best had its moment before.
#include <cstdint>

#include "platform/Animator.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "progress/GameState.h"
#include "themes/ScoreCounter.h"

namespace tumblor {

class NewBestCelebration : public platform::Component {
 public:
  // The score as shown: its game state, and word of each change.
  platform::Ref<ScoreCounter> score;
  platform::Ref<platform::Animator> bestCounter;
  // With the best the game has just passed.
  platform::CallbackList<std::int32_t> BestPassed;

  // Whether the game under way has had its moment: it passed the best it began with, or was
  // resumed holding the best (which it can only have taken itself, or tied).
  bool BestFell() const { return celebrated_; }

  void Start() override;

 private:
  void OnScoreShown();

  const GameState* game_ = nullptr;  // identity only: the state the game counts in
  std::int32_t bestToBeat_ = 0;
  std::int32_t lastScore_ = 0;
  bool celebrated_ = false;
};

}  // namespace tumblor
