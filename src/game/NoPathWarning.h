#pragma once
// Plays the "Play" animation of its own object whenever its controller's move has no path.
#include "game/GameController.h"
#include "platform/Component.h"

namespace tumblor {

class NoPathWarning : public platform::Component {
 public:
  platform::Ref<GameController> gameController;

  void OnNoPath();
  void Start() override;
};

}  // namespace tumblor
