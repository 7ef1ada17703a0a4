#include "themes/ScoreCounter.h"

#include "progress/UserProgress.h"
#include "services/GoogleLeaderBoard.h"

namespace tumblor {

void ScoreCounter::Start() {
  label = GetComponent<platform::Text>();
  OnProgressUpdate();
  UserProgress::Current().ProgressUpdate.Add(*this, [this] { OnProgressUpdate(); });
}

void ScoreCounter::OnProgressUpdate() {
  auto& progress = UserProgress::Current();
  auto found = progress.GetGameState<GameState>(progress.CurrentGameId());
  if (currentGameState) currentGameState->StateUpdate.Remove(stateSubscription);
  currentGameState = found;
  if (!currentGameState) return;
  OnStateUpdate();
  stateSubscription = currentGameState->StateUpdate.Add([this] { OnStateUpdate(); });
}

void ScoreCounter::OnStateUpdate() {
  if (label) label->text = std::to_string(Value());
  GoogleLeaderBoard::AddLeaderboard().Invoke(Value());
}

void ScoreCounter::OnDestroy() {
  if (currentGameState) currentGameState->StateUpdate.Remove(stateSubscription);
}

}  // namespace tumblor
