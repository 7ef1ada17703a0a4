/*
 * Decides once, at start, whether the hint is shown, then waits for the score or the end of the
 * game. Both ways lead to Learnt, which hides the hint and stores that it is done.
 */
#include "ui/FirstGameHint.h"

#include "platform/Context.h"
#include "progress/StoredKeys.h"

namespace tumblor {

void FirstGameHint::Start() {
  teaching_ = board && board->gameState && !Taught();
  SetShown(teaching_);
  if (!teaching_) return;
  board->gameState->StateUpdate.Add(*this, [this] { OnScore(); });
  board->GameOver.Add(*this, [this] { Learnt(); });
  OnScore();  // a resumed game may have merged already
}

bool FirstGameHint::Taught() const {
  auto& run = Ctx();
  return StoredKeys::ReadInt(run, StoredKeys::FirstGameHintDone) == 1 ||
         StoredKeys::ReadInt(run, StoredKeys::RankGlobal) > 0;
}

void FirstGameHint::OnScore() {
  if (board && board->gameState && board->gameState->Score() > 0) Learnt();
}

void FirstGameHint::Learnt() {
  // Both callbacks stay subscribed, so later score changes end here and the key is written once.
  if (!teaching_) return;
  teaching_ = false;
  SetShown(false);
  StoredKeys::Write(Ctx(), StoredKeys::FirstGameHintDone, 1);
}

void FirstGameHint::SetShown(bool shown) {
  if (hint) hint->SetActive(shown);
}

}  // namespace tumblor
