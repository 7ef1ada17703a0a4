#pragma once
// Stops game time while its object is visible: falling bricks, tweens, timed waits and
// animations driven by game time all hold until it is hidden again.
#include "platform/Component.h"

namespace tumblor {

class Pause : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tumblor
