/*
 * Builds a pose in two steps: the state's seconds are mapped onto the clip once, then each overlay
 * channel is looked up at that same clip time.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationClip& AnimationClip::Animate(AnimationChannel channel, AnimationCurve curve) {
  curves_[static_cast<std::size_t>(channel)] = std::move(curve);
  return *this;
}

AnimationClip& AnimationClip::AnimateScale(const AnimationCurve& curve) {
  Animate(AnimationChannel::ScaleX, curve);
  return Animate(AnimationChannel::ScaleY, curve);
}

float AnimationClip::ClipTime(float stateTime) const {
  // Also keeps fmod away from a zero divisor, which would give NaN.
  if (length_ <= 0) return 0;
  // After 5 seconds a clip of length 2 is read at 1 when looping and at 2 when not.
  return loop_ ? std::fmod(stateTime, length_) : std::min(stateTime, length_);
}

float AnimationClip::ValueOr(AnimationChannel channel, float time, float neutral) const {
  const AnimationCurve& curve = curves_[static_cast<std::size_t>(channel)];
  // An empty curve evaluates to 0, which would make scale and alpha vanish, hence the neutral
  // value.
  return curve.Empty() ? neutral : curve.Evaluate(time);
}

RectTransform::Overlay AnimationClip::Sample(float stateTime) const {
  float time = ClipTime(stateTime);
  RectTransform::Overlay pose;  // starts neutral
  pose.offset.x = ValueOr(AnimationChannel::OffsetX, time, pose.offset.x);
  pose.offset.y = ValueOr(AnimationChannel::OffsetY, time, pose.offset.y);
  pose.scale.x = ValueOr(AnimationChannel::ScaleX, time, pose.scale.x);
  pose.scale.y = ValueOr(AnimationChannel::ScaleY, time, pose.scale.y);
  pose.rotation = ValueOr(AnimationChannel::Rotation, time, pose.rotation);
  pose.alpha = ValueOr(AnimationChannel::Alpha, time, pose.alpha);
  return pose;
}

}  // namespace platform
