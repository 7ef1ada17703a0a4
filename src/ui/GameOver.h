#pragma once
// The game-over screen. It comes up the moment the game ends and takes every tap from then
// on, but holds its veil and card back for a beat (`beatSeconds`) while the bricks of the full
// top row blink, so that the player sees why the game ended before the score. RESTART starts
// a new game behind the tap-to-play cover and asks for an interstitial then, so that the
// screen with the score is seen before any ad.
#include <vector>

#include "game/NumberedBrick.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class GameOver : public platform::Component {
 public:
  float beatSeconds = 0;
  // The screen's dimming layer and its card, shown when the beat is over.
  platform::Ref<platform::GameObject> veil, card;

  void RESTART();

  void OnEnable() override;
  void Update() override;
  bool NeedsUpdate() const override { return beatLeft_ > 0; }
  void OnDisable() override;

 private:
  void BlinkTopRow();
  void StopBlinking();
  void ShowCard();

  float beatLeft_ = 0;  // unscaled seconds
  std::vector<platform::Ref<NumberedBrick>> blinking_;
};

}  // namespace tumblor
