/*
 * Listens for the selector's page changes and, on each, sets the help button's visibility and
 * opens the card if its rules are still unseen.
 */
#include "ui/ModeRules.h"

#include "game/GameController.h"
#include "platform/Context.h"
#include "progress/StoredKeys.h"

namespace tumblor {

void ModeRules::Start() {
  if (!selector) return;
  selector->PageShown.Add(*this, [this] { OnPageShown(); });
  OnPageShown();
}

bool ModeRules::PathMoveShown() const {
  // The mode is told by the type of the page's game controller, not by a name.
  return selector && dynamic_cast<const GameController*>(selector->currentGame.Get()) != nullptr;
}

void ModeRules::OnPageShown() {
  const bool pathMove = PathMoveShown();
  if (helpButton) helpButton->SetActive(pathMove);
  if (pathMove && StoredKeys::ReadInt(Ctx(), StoredKeys::PathMoveRulesSeen) == 0) Open();
}

void ModeRules::Open() {
  if (!card) return;
  card->SetActive(true);
  // The rules count as seen once the card opens, whichever way it was opened.
  if (StoredKeys::ReadInt(Ctx(), StoredKeys::PathMoveRulesSeen) == 0)
    StoredKeys::Write(Ctx(), StoredKeys::PathMoveRulesSeen, 1);
}

void ModeRules::Close() {
  if (card) card->SetActive(false);
}

}  // namespace tumblor
