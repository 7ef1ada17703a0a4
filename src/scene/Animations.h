#pragma once
// The animation state machines of the scene's elements.
#include <memory>

#include "platform/AnimatorController.h"

namespace tumblor {

class Animations {
 public:
  // "Default", "Land" (a squash), "Merge" (a pop), "Blink" (a pulse until "Default").
  static std::shared_ptr<const platform::AnimatorController> Brick();
  // The collect pop-up: pops in, holds, and leaving that state closes the pop-up.
  static std::shared_ptr<const platform::AnimatorController> Collect();
  // The coin effect: rises and fades.
  static std::shared_ptr<const platform::AnimatorController> CoinRise();
  // A gentle pulse for calls to action: a few beats, then still, so that a screen left
  // waiting costs no drawing at all. It beats again each time its element is shown.
  static std::shared_ptr<const platform::AnimatorController> Pulse();
};

}  // namespace tumblor
