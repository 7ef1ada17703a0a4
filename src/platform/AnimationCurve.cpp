/*
 * Keeps the keys in time order, so that evaluating is a binary search and an interpolation between
 * two neighbours.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <utility>

#include "platform/Math.h"

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) : AnimationCurve(std::vector<Key>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so of several keys at one time the last one given wins at that instant.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
  if (next == keys_.begin()) return next->value;
  if (next == keys_.end()) return keys_.back().value;
  // Here previous.time <= time < next->time, so the divisor is positive: keys (0, 0) and (2, 10)
  // give 2.5 at 0.5.
  const Key& previous = *(next - 1);
  return Lerp(previous.value, next->value, (time - previous.time) / (next->time - previous.time));
}

}  // namespace platform
