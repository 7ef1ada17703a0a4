/*
 * Builds up the step list in call order; returning the sequence itself lets calls be chained in
 * one expression.
 */
#include "platform/TweenSequence.h"

namespace platform {

TweenSequence& TweenSequence::Then(TweenMotion tween) {
  steps.emplace_back(std::move(tween));
  return *this;
}

TweenSequence& TweenSequence::Wait(float seconds) {
  steps.emplace_back(TweenInterval{seconds});
  return *this;
}

TweenSequence& TweenSequence::Call(std::function<void()> callback) {
  steps.emplace_back(std::move(callback));
  return *this;
}

}  // namespace platform
