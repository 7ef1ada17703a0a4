#pragma once
// The playback of a sequence. The scheduler runs every tween as one of these (a single tween
// is a sequence of one step), so loops, kills and callbacks behave the same everywhere.
//
// Callbacks may kill or complete this very run: a kill takes effect at once, a completion
// requested from inside a callback happens as soon as that callback returns.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/TweenSequence.h"
#include "platform/TweenRun.h"

namespace platform {

class SequenceRun {
 public:
  explicit SequenceRun(TweenSequence sequence);

  void Advance(float deltaTime);
  // Plays the rest of the current pass at once, runs its callbacks, then completes.
  void Finish();
  // Ends without any further callback.
  void Cancel();
  bool Over() const { return state_ != State::Playing; }
  bool Targets(const GameObject& object) const;

 private:
  enum class State { Playing, Done, Cancelled };

  void Play(float budget);
  bool PlayStep(float& budget);
  bool PlayTween(const TweenMotion& tween, float& budget);
  void RewindTweens();
  bool PlayInterval(const TweenInterval& interval, float& budget);
  bool StartNextPass();
  void Complete();
  bool Endless() const { return sequence_.loops < 0; }

  TweenSequence sequence_;
  std::size_t step_ = 0;
  int passesDone_ = 0;
  bool passTookTime_ = false;
  float intervalElapsed_ = 0;
  // One playback per step, made when the step first begins; later passes rewind them to
  // their first start values, so every pass plays the same motion.
  std::vector<std::optional<TweenRun>> tweens_;
  State state_ = State::Playing;
  bool playing_ = false;  // inside Play: callbacks are running
  bool finishing_ = false;
  bool finishRequested_ = false;
};

}  // namespace platform
