#pragma once
// Steps played one after another: tweens (of any objects), waits and callbacks.
//
//   TweenSequence strike;
//   strike.Then(TweenMotion::WorldPosition(hammer, brickPosition, {.duration = 0.3f}))
//       .Then(TweenMotion::Rotation(hammer, -40, {.duration = 0.1f}))
//       .Then(TweenMotion::Rotation(hammer, 0, {.duration = 0.1f}));
//   strike.onComplete = [&] { ... };
//   ctx.Tweens().Start(std::move(strike));
//
// A tween step takes its start value when the step first begins; each later pass of a looping
// sequence rewinds it to that value, so every pass plays the same motion. Time left over when
// a step ends goes on into the next step, and into the next pass when the sequence loops.
#include <functional>
#include <variant>
#include <vector>

#include "platform/TweenMotion.h"

namespace platform {

struct TweenInterval {
  float seconds = 0;
};

using SequenceStep = std::variant<TweenMotion, TweenInterval, std::function<void()>>;

struct TweenSequence {
  std::vector<SequenceStep> steps{};
  int loops = 1;  // passes over all steps; kLoopForever: never ends on its own
  std::function<void()> onComplete{};

  TweenSequence& Then(TweenMotion tween);
  TweenSequence& Wait(float seconds);
  TweenSequence& Call(std::function<void()> callback);
};

}  // namespace platform
