/*
 * Plays one tween from start to end. Advance looks up the target, reads the start value on the
 * first call, then turns elapsed time into a loop number and a position within that loop and
 * writes the eased value. Finish writes the end value and reports unused time; Rewind makes the
 * run playable again.
 */
#include "platform/TweenRun.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {

namespace {

// Rotation travels as a Vec2 with the angle in x, so every property shares one code path.
Vec2 ReadProperty(GameObject& object, TweenProperty property) {
  RectTransform& rect = object.Rect();
  switch (property) {
    case TweenProperty::AnchoredPosition:
      return rect.anchoredPosition;
    case TweenProperty::WorldPosition:
      return rect.WorldPosition();
    case TweenProperty::Rotation:
      return {rect.rotation, 0};
    case TweenProperty::Scale:
      return rect.scale;
  }
  return {};
}

void WriteProperty(GameObject& object, TweenProperty property, Vec2 value) {
  RectTransform& rect = object.Rect();
  switch (property) {
    case TweenProperty::AnchoredPosition:
      rect.anchoredPosition = value;
      break;
    case TweenProperty::WorldPosition:
      rect.SetWorldPosition(value);
      break;
    case TweenProperty::Rotation:
      rect.rotation = value.x;
      break;
    case TweenProperty::Scale:
      rect.scale = value;
      break;
  }
}

}  // namespace

TweenRun::TweenRun(TweenMotion tween) : tween_(std::move(tween)) {}

bool TweenRun::Endless() const { return tween_.settings.loops < 0; }

int TweenRun::LoopCount() const { return std::max(tween_.settings.loops, 1); }

bool TweenRun::PlaysBackward(int loop) const { return tween_.settings.loopMode == LoopMode::Yoyo && loop % 2 == 1; }

void TweenRun::Begin(GameObject& target) {
  begun_ = true;
  from_ = ReadProperty(target, tween_.property);
  // With a start x of 100, a `to` x of 30 ends at 130 when relative, at 30 otherwise.
  to_ = tween_.settings.relative ? from_ + tween_.to : tween_.to;
}

TweenRun::Result TweenRun::Advance(float deltaTime) {
  GameObject* target = tween_.target.Get();
  if (!target) return {Outcome::TargetLost};
  if (!begun_) Begin(*target);
  const float duration = tween_.settings.duration;
  // Handled before the divisions by duration below. A zero-length tween hands the whole step back
  // as leftover.
  if (deltaTime == kToTheEnd || duration <= 0) return Finish(*target, deltaTime);

  elapsed_ += deltaTime;
  if (elapsed_ >= duration) {
    // One long step can pass several loops: with a duration of 0.25 and 0.6 elapsed, two loops are
    // passed and 0.1 remains.
    int loopsPassed = static_cast<int>(std::floor(elapsed_ / duration));
    if (!Endless() && loop_ + loopsPassed >= LoopCount())
      return Finish(*target, elapsed_ - static_cast<float>(LoopCount() - loop_) * duration);
    loop_ += loopsPassed;
    // Rounding could make the remainder slightly negative, hence the floor at zero.
    elapsed_ = std::max(elapsed_ - static_cast<float>(loopsPassed) * duration, 0.0f);
  }
  WriteProperty(*target, tween_.property, ValueAt(elapsed_ / duration));
  return {Outcome::Playing};
}

void TweenRun::Rewind() {
  loop_ = 0;
  elapsed_ = 0;
}

TweenRun::Result TweenRun::Finish(GameObject& target, float leftover) {
  // The last loop decides the end value: a Yoyo of two loops ends on loop 1, played backward, so
  // back at the start value. An endless run ends in the direction of its current loop.
  if (!Endless()) loop_ = LoopCount() - 1;
  // The exact end value, not an interpolation that could miss it by rounding.
  WriteProperty(target, tween_.property, PlaysBackward(loop_) ? from_ : to_);
  return {Outcome::Finished, leftover};
}

Vec2 TweenRun::ValueAt(float progress) const {
  // A backward loop mirrors the forward one in time, so the turn at either end is smooth.
  float eased = Eased(tween_.settings.ease, PlaysBackward(loop_) ? 1 - progress : progress);
  return Lerp(from_, to_, eased);
}

}  // namespace platform
