#pragma once
// The game-over screen: shows an interstitial when it appears; RESTART starts a new game
// behind the tap-to-play cover.
#include "platform/Component.h"

namespace tumblor {

class GameOver : public platform::Component {
 public:
  void OnEnable() override;
  void RESTART();
};

}  // namespace tumblor
