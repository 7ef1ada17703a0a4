#pragma once
// A short keyed animation of the overlay channels of one element. Channels without a curve
// stay neutral (offset 0, scale 1, rotation 0, alpha 1).
#include <array>
#include <cstddef>

#include "platform/AnimationCurve.h"
#include "platform/RectTransform.h"

namespace platform {

enum class AnimationChannel { OffsetX, OffsetY, ScaleX, ScaleY, Rotation, Alpha };
inline constexpr std::size_t kAnimationChannelCount = 6;

class AnimationClip {
 public:
  AnimationClip() = default;  // empty and zero-length: shows the neutral pose
  explicit AnimationClip(float length, bool loop = false) : length_(length), loop_(loop) {}

  AnimationClip& Animate(AnimationChannel channel, AnimationCurve curve);
  // The same curve on both scale channels.
  AnimationClip& AnimateScale(const AnimationCurve& curve);

  float Length() const { return length_; }
  bool Loops() const { return loop_; }
  // Whether a state that has played this clip for `stateTime` seconds has reached its end
  // (a looping clip: the end of its first pass).
  bool Ended(float stateTime) const { return stateTime >= length_; }
  // The pose after `stateTime` seconds in the state: wraps when looping, holds the last
  // frame otherwise.
  RectTransform::Overlay Sample(float stateTime) const;

 private:
  float ClipTime(float stateTime) const;
  float ValueOr(AnimationChannel channel, float time, float neutral) const;

  float length_ = 0;
  bool loop_ = false;
  std::array<AnimationCurve, kAnimationChannelCount> curves_;
};

}  // namespace platform
