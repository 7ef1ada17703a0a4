#pragma once
// The animation state machines of the scene's elements.
#include <array>
#include <memory>

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"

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
  // The same dialog leaving, the arrival backwards: drawn on for a moment after it has closed
  // (it takes no taps then), the card shrinking as the whole screen fades.
  static void DialogOut(platform::GameObject& screen, platform::GameObject& card);
  // Still until "Pop": then a quick swell and back, for a counter that has just gone up.
  static std::shared_ptr<const platform::AnimatorController> Pop();
  // A flourish (ui/Flourish) from the moment it is shown: `clip` plays, then the flourish
  // hides itself. `clip` may animate nothing and only set how long the flourish lasts.
  static std::shared_ptr<const platform::AnimatorController> Flourish(const platform::AnimationClip& clip);
  // The parts of a flourish: the cheer's banner, that pops in, holds, rises and fades
  // (kCheerSeconds); a glow that swells and fades over an item just bought; a spark that
  // flies off by `travel`.
  static platform::AnimationClip CheerClip();
  static platform::AnimationClip GlowClip();
  static platform::AnimationClip SparkClip(platform::Vec2 travel);
  static constexpr float kPurchaseSeconds = 0.8f;
  static constexpr float kCheerSeconds = 2.0f;
  // The full row shown at game over before the card comes: one whole blink of its bricks.
  static constexpr float kGameOverBeatSeconds = 0.8f;
  // A selector board's layouts: "Big" (full size, the default), "Middle" and "Small", each
  // taken at once by the trigger of its name, so it shows even while time is stopped.
  static std::shared_ptr<const platform::AnimatorController> FieldLayouts();
  // Hidden until "Play": then it shows for a moment and fades.
  static std::shared_ptr<const platform::AnimatorController> Flash();
};

}  // namespace tumblor
