#pragma once
// The animation state machines of the scene's elements.
#include <array>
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
  // The reward wheel: "Spin" turns it clockwise; "StopRotate" = segment brings it to rest with
  // that segment under the pointer ("Rest<segment>", which carries StopSpin), then holds it
  // ("Held<segment>") until the wheel is shown anew, which turns it from the start.
  // `segmentOrder` lists the segments clockwise from the top, 30 degrees apart.
  static std::shared_ptr<const platform::AnimatorController> Wheel(const std::array<int, 12>& segmentOrder);
  // A gentle pulse for calls to action: a few beats, then still, so that a screen left
  // waiting costs no drawing at all. It beats again each time its element is shown.
  static std::shared_ptr<const platform::AnimatorController> Pulse();
  // Still until "Nudge": then a short wobble that draws the eye to an offer, and still again.
  static std::shared_ptr<const platform::AnimatorController> Nudge();
  // A dialog card arriving: it fades in and grows to its size in 0.15 s. Its veil only fades.
  static std::shared_ptr<const platform::AnimatorController> DialogIn();
  static std::shared_ptr<const platform::AnimatorController> VeilIn();
  // A selector board's layouts: "Big" (full size, the default), "Middle" and "Small", each
  // taken at once by the trigger of its name, so it shows even while time is stopped.
  static std::shared_ptr<const platform::AnimatorController> FieldLayouts();
  // Hidden until "Play": then it shows for a moment and fades.
  static std::shared_ptr<const platform::AnimatorController> Flash();
};

}  // namespace tumblor
