#pragma once
// While the player holds a column strip, a see-through copy of the next brick stands at the top
// of the aimed column, where the brick would enter: what drops, and where, shows before the
// release. It follows a drag across the strips and goes on the release. Each press and drag is
// judged anew: one the board does not take (a drop or merge under way, a power-up waiting for
// its target, game over) shows no ghost. While a column is held the board keeps taking input
// (a release is what starts a drop, and no power-up starts over a held column), so nothing
// else needs watching.
//
// It only listens: to the tap controller's events and to the board's public state. The scene
// makes the ghost brick (hidden, drawn see-through, over the strips) and hands it over.
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "game/input/TapInputController.h"
#include "platform/Component.h"

namespace tumblor {

class AimGhost : public platform::Component {
 public:
  platform::Ref<TapInputController> tap;
  platform::Ref<GameController_Tumblor> board;
  platform::Ref<NumberedBrick> ghost;

  void Awake() override;

  bool Shown() const { return ghost && ghost->Owner().ActiveSelf(); }

 private:
  void Aim(int column);
  void Hide();
  // Where a brick in the entry cell of `column` has its centre, in canvas units.
  platform::Vec2 EntryPoint(int column) const;
};

}  // namespace tumblor
