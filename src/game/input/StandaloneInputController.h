#pragma once
// Arrow keys as the three swipe-scheme commands, polled every frame.
#include "game/input/InputController.h"

namespace tumblor {

class StandaloneInputController : public InputController {
 public:
  void Update() override;
  // Update only answers key presses, and a key press brings a frame of its own.
  bool NeedsUpdate() const override { return false; }
};

}  // namespace tumblor
