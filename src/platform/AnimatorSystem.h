#pragma once
// Ticks every animator of the run in the frame's animation phase, on scaled game time (or on
// unscaled time, for those that ask for it).
// Animators register themselves when they awake; destroyed ones drop out, inactive or
// disabled ones are skipped, and those registered during the phase start next frame.
#include <vector>

#include "platform/Ref.h"

namespace platform {

class Animator;

class AnimatorSystem {
 public:
  AnimatorSystem() = default;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  void Register(Animator& animator);
  void Tick(float deltaTime, float unscaledDeltaTime);
  // Whether a tick now would change anything: some active animator is not at rest.
  // `timeRuns`: false while the time scale is 0, when only transitions can still happen.
  bool InMotion(bool timeRuns) const;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
