#pragma once
// The first game's line of teaching, over the board: it stays until the player's first merge
// and is never shown again once a merge has happened or a game has ended ("FirstGameHintDone").
// A player whose all-time points ("RankGlobal") are above 0 merged before the hint existed and
// is not taught either.
//
// A play area plays one game, so each one decides at its start; the score of its game going
// above 0 is the first merge (only merges score).
#include "game/GameController_Tumblor.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class FirstGameHint : public platform::Component {
 public:
  // The play area's board; it starts before this component, which is made after it.
  platform::Ref<GameController_Tumblor> board;
  platform::Ref<platform::GameObject> hint;

  void Start() override;

 private:
  bool Taught() const;
  void OnScore();
  void Learnt();
  void SetShown(bool shown);

  bool teaching_ = false;  // shown, and waiting for the first merge
};

}  // namespace tumblor
