#include "ui/NewBestCelebration.h"

#include <string>

#include "platform/Context.h"

namespace tumblor {

void NewBestCelebration::Start() {
  if (!score) return;
  score->ValueShown.Add(*this, [this] { OnScoreShown(); });
  OnScoreShown();
}

void NewBestCelebration::OnScoreShown() {
  const GameState* state = score ? score->currentGameState.get() : nullptr;
  if (!state) return;
  const std::int32_t now = state->Score();
  // A new game starts from a lower score (a restart sets it to 0), or in another state.
  if (state != game_ || now < lastScore_) {
    game_ = state;
    bestToBeat_ = state->TopScore();
    celebrated_ = now > 0 && now >= bestToBeat_;
  }
  lastScore_ = now;
  if (celebrated_ || bestToBeat_ <= 0 || now <= bestToBeat_) return;
  celebrated_ = true;
  Ctx().GetLog().Info("NewBest : " + std::to_string(now));
  if (bestCounter) bestCounter->SetTrigger("Pop");
  BestPassed.Invoke(bestToBeat_);
}

}  // namespace tumblor
