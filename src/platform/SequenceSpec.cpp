/*
 * Each call appends one step and returns the same object, so chained calls list the steps in the
 * order written.
 */
#include "platform/SequenceSpec.h"

namespace platform {

SequenceSpec& SequenceSpec::Then(TweenSpec tween) {
  steps.emplace_back(std::move(tween));
  return *this;
}

SequenceSpec& SequenceSpec::Wait(float seconds) {
  steps.emplace_back(TweenInterval{seconds});
  return *this;
}

SequenceSpec& SequenceSpec::Call(std::function<void()> callback) {
  steps.emplace_back(std::move(callback));
  return *this;
}

}  // namespace platform
