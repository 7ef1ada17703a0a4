#pragma once
// Shows the current game's top score; otherwise the same as the score counter.
#include "themes/ScoreCounter.h"

namespace tumblor {

class TopScoreCounter : public ScoreCounter {
 public:
  std::int32_t Value() const override { return currentGameState->TopScore(); }
};

}  // namespace tumblor
