#pragma once
// Runs every tween and sequence of the run, in the frame's tween phase, on scaled game time
// (so a time scale of 0 halts them all).
//
// Tweens started during the tween phase (from a completion callback, say) wait for the next
// frame. Starting, killing and completing from inside callbacks is safe. A tween whose target
// object is gone ends silently at its next tick, without its callbacks.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/SequenceRun.h"
#include "platform/TweenSequence.h"
#include "platform/TweenMotion.h"

namespace platform {

using TweenId = std::uint64_t;  // 0 is never handed out

class TweenScheduler {
 public:
  TweenScheduler() = default;
  TweenScheduler(const TweenScheduler&) = delete;
  TweenScheduler& operator=(const TweenScheduler&) = delete;

  TweenId Start(TweenMotion tween);
  TweenId Start(TweenSequence sequence);
  // With `complete` the tween jumps to its end value (a sequence plays out the rest of its
  // current pass at once) and its callbacks run; without, it just stops where it is.
  void Kill(TweenId id, bool complete = false);
  // Every tween, and every sequence with a step, that drives `target`.
  void KillAllOf(const GameObject& target, bool complete = false);
  bool IsRunning(TweenId id) const;
  int Running() const;

  void Tick(float deltaTime);

 private:
  struct Entry {
    TweenId id;
    SequenceRun run;
  };
  Entry* Find(TweenId id) const;
  void End(Entry& entry, bool complete);

  // Entries are heap cells so that a callback growing the list leaves the running one in place.
  std::vector<std::unique_ptr<Entry>> entries_;
  TweenId lastId_ = 0;
};

}  // namespace platform
