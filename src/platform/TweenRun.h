#pragma once
// The playback of one tween: takes the start value on its first advance, writes the eased
// value every advance, carries loop overshoot into the next loop and ends exactly on the
// final value.
#include <limits>

#include "platform/TweenMotion.h"

namespace platform {

// Advancing by this much plays a tween straight to its final value.
inline constexpr float kToTheEnd = std::numeric_limits<float>::infinity();

class TweenRun {
 public:
  enum class Outcome { Playing, Finished, TargetLost };
  struct Result {
    Outcome outcome;
    float leftover = 0;  // time past the end, once finished
  };

  explicit TweenRun(TweenMotion tween);

  Result Advance(float deltaTime);
  // Back to the start of the first loop, keeping the start value taken when it began.
  void Rewind();

 private:
  void Begin(GameObject& target);
  Result Finish(GameObject& target, float leftover);
  Vec2 ValueAt(float progress) const;
  bool PlaysBackward(int loop) const;
  bool Endless() const;
  int LoopCount() const;

  TweenMotion tween_;
  Vec2 from_{};
  Vec2 to_{};
  int loop_ = 0;
  float elapsed_ = 0;  // within the current loop
  bool begun_ = false;
};

}  // namespace platform
