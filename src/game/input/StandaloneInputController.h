#pragma once
// Arrow keys as the three swipe-scheme commands, polled every frame.
#include "game/input/InputController.h"

namespace tumblor {

class StandaloneInputController : public InputController {
 public:
  void Update() override;
};

}  // namespace tumblor
