/*
 * Plays a sequence by spending a time budget: each step takes what it needs and hands the rest to
 * the next, so one long tick can cross several steps. Advance and Finish both enter the loop in
 * Play, which ends when a step is still running, the run is over or a callback asks to finish.
 * State changes made by callbacks are seen once the current step returns.
 */
#include "platform/SequenceRun.h"

#include <algorithm>

namespace platform {

// Sized from the member, which is declared first and so already holds the steps; the parameter is
// moved from by then.
SequenceRun::SequenceRun(TweenSequence sequence) : sequence_(std::move(sequence)), tweens_(sequence_.steps.size()) {}

void SequenceRun::Advance(float deltaTime) {
  if (Over() || playing_) return;
  Play(deltaTime);
}

void SequenceRun::Finish() {
  if (Over()) return;
  if (playing_) {
    finishRequested_ = true;
    return;
  }
  finishing_ = true;
  Play(kToTheEnd);
}

void SequenceRun::Cancel() {
  if (!Over()) state_ = State::Cancelled;
}

bool SequenceRun::Targets(const GameObject& object) const {
  return std::any_of(sequence_.steps.begin(), sequence_.steps.end(), [&](const SequenceStep& step) {
    auto* tween = std::get_if<TweenMotion>(&step);
    return tween && tween->target == &object;
  });
}

void SequenceRun::Play(float budget) {
  playing_ = true;
  while (state_ == State::Playing && !finishRequested_) {
    if (step_ == sequence_.steps.size()) {
      if (StartNextPass()) continue;
      break;
    }
    float before = budget;
    bool stepOver = PlayStep(budget);
    // Steps of zero length leave the budget as it was and do not count as time.
    if (budget < before) passTookTime_ = true;
    if (!stepOver) break;
    ++step_;
  }
  playing_ = false;
  if (finishRequested_) {
    finishRequested_ = false;
    // Must follow the reset of playing_, or Finish would only record the request again. A run
    // cancelled meanwhile stays cancelled.
    Finish();
  }
}

bool SequenceRun::PlayStep(float& budget) {
  const SequenceStep& step = sequence_.steps[step_];
  if (auto* tween = std::get_if<TweenMotion>(&step)) return PlayTween(*tween, budget);
  if (auto* interval = std::get_if<TweenInterval>(&step)) return PlayInterval(*interval, budget);
  const auto& callback = std::get<std::function<void()>>(step);
  if (callback) callback();
  return true;
}

bool SequenceRun::PlayTween(const TweenMotion& tween, float& budget) {
  std::optional<TweenRun>& run = tweens_[step_];
  if (!run) run.emplace(tween);
  TweenRun::Result result = run->Advance(budget);
  switch (result.outcome) {
    case TweenRun::Outcome::Playing:
      budget = 0;
      return false;
    // A lost target ends the whole sequence, with no completion callback.
    case TweenRun::Outcome::TargetLost:
      state_ = State::Cancelled;
      return false;
    case TweenRun::Outcome::Finished:
      break;
  }
  budget = result.leftover;
  if (tween.settings.onComplete) tween.settings.onComplete();
  return true;
}

bool SequenceRun::PlayInterval(const TweenInterval& interval, float& budget) {
  intervalElapsed_ += budget;
  if (intervalElapsed_ < interval.seconds) {
    budget = 0;
    return false;
  }
  // With 0.4 of 0.5 seconds elapsed, a budget of 0.25 leaves 0.15 for the next step.
  budget = intervalElapsed_ - interval.seconds;
  intervalElapsed_ = 0;
  return true;
}

bool SequenceRun::StartNextPass() {
  // With loops at 3 the third pass completes the run; 0 counts as one pass. Finishing stops even
  // an endless run here.
  if (finishing_ || (!Endless() && ++passesDone_ >= std::max(sequence_.loops, 1))) {
    Complete();
    return false;
  }
  step_ = 0;
  RewindTweens();
  // A pass that took no time would spin forever within one tick; it goes on next tick.
  bool tookTime = passTookTime_;
  passTookTime_ = false;
  return tookTime;
}

void SequenceRun::RewindTweens() {
  for (auto& tween : tweens_)
    if (tween) tween->Rewind();
}

void SequenceRun::Complete() {
  state_ = State::Done;
  if (sequence_.onComplete) sequence_.onComplete();
}

}  // namespace platform
