#pragma once
// The game-over screen: RESTART starts a new game behind the tap-to-play cover and asks for
// an interstitial then, so that the screen with the score is seen before any ad.
#include "platform/Component.h"

namespace tumblor {

class GameOver : public platform::Component {
 public:
  void RESTART();
};

}  // namespace tumblor
