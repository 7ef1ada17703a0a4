/*
 * Two subscriptions lead to one redraw: the progress record tells when another state may be
 * current, the followed state when its own values change.
 */
#include "themes/ScoreCounter.h"

#include "progress/UserProgress.h"
#include "services/GoogleLeaderBoard.h"

namespace tumblor {

void ScoreCounter::Start() {
  label = GetComponent<platform::Text>();
  OnProgressUpdate();
  UserProgress::Of(Ctx()).ProgressUpdate.Add(*this, [this] { OnProgressUpdate(); });
}

void ScoreCounter::OnProgressUpdate() {
  auto& progress = UserProgress::Of(Ctx());
  auto found = progress.GetGameState<GameState>(progress.CurrentGameId());
  // Following only a different state avoids a second subscription to the same one.
  if (found != currentGameState) Follow(std::move(found));
  if (currentGameState) OnStateUpdate();
}

void ScoreCounter::Follow(std::shared_ptr<GameState> state) {
  currentGameState = std::move(state);
  // Counted before the null check, so losing the state also silences its callback: that holds 1
  // while followed_ is 2.
  const int followed = ++followed_;
  if (!currentGameState) return;
  // Bound to this counter; a state it has stopped following may live on and raise, unheard.
  currentGameState->StateUpdate.Add(*this, [this, followed] {
    if (followed == followed_) OnStateUpdate();
  });
}

void ScoreCounter::OnStateUpdate() {
  if (label) label->text = std::to_string(Value());
  GoogleLeaderBoard::AddLeaderboard().Invoke(Value());
  ValueShown.Invoke();
}

}  // namespace tumblor
