#pragma once
// A button that starts over from scratch: the current game's stored board is emptied and the
// whole scene is reloaded, so everything is rebuilt from the progress store.
#include "platform/Component.h"

namespace tumblor {

class RestartButton : public platform::Component {
 public:
  void Start() override;
  void Restart();
};

}  // namespace tumblor
