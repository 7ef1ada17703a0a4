#pragma once
// The keyboard under the tap scheme: Left and Right press the strip one column to the side of
// the current one, Down or Space release. With no column chosen since the last release, Down
// or Space presses and releases the current column. Everything goes through the tap
// controller's own events, exactly as a touch does, and a key does only what a touch could do
// at that moment: it cannot press or release a strip that a screen or cover is drawn over,
// and while the board takes no input (a drop or merge under way) keys do nothing at all, so
// none is remembered for later.
#include <functional>

#include "game/input/TapInputController.h"
#include "platform/Component.h"

namespace tumblor {

class TapKeyboardInput : public platform::Component {
 public:
  platform::Ref<TapInputController> tap;
  int columns = 5;
  int column = 2;  // the column the aim is on: the centre until a strip is touched
  // Whether the board takes input now; unset, it always does.
  std::function<bool()> boardTakesInput;

  // Whether the keys are the board's now: its column is in sight, not drawn over by a screen.
  bool TakesKeys() { return tap && Reachable(column); }

  void Awake() override;
  void Update() override;
  // Update only answers key presses, and a key press brings a frame of its own.
  bool NeedsUpdate() const override { return false; }

 private:
  void Step(int direction);
  void Drop();
  // Presses the strip of `target` unless something is drawn over it; whether it did.
  bool PressIfReachable(int target);
  bool Reachable(int target);
  bool BoardTakesInput() const { return !boardTakesInput || boardTakesInput(); }

  bool chosen = false;  // a column was pressed since the last release
};

}  // namespace tumblor
