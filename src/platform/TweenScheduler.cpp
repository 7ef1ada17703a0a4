/*
 * Keeps tweens as a list of sequence runs; a single tween becomes a one-step sequence. Tick
 * advances them and then drops those that are over. A kill only ends the run and leaves its entry
 * in the list, so Tick is the one place that removes entries.
 */
#include "platform/TweenScheduler.h"

#include <algorithm>

namespace platform {

TweenId TweenScheduler::Start(TweenMotion tween) {
  TweenSequence single;
  single.Then(std::move(tween));
  return Start(std::move(single));
}

TweenId TweenScheduler::Start(TweenSequence sequence) {
  entries_.push_back(std::make_unique<Entry>(Entry{++lastId_, SequenceRun(std::move(sequence))}));
  return lastId_;
}

TweenScheduler::Entry* TweenScheduler::Find(TweenId id) const {
  for (auto& entry : entries_)
    if (entry->id == id) return entry.get();
  return nullptr;
}

void TweenScheduler::End(Entry& entry, bool complete) {
  if (complete)
    entry.run.Finish();
  else
    entry.run.Cancel();
}

void TweenScheduler::Kill(TweenId id, bool complete) {
  if (Entry* entry = Find(id)) End(*entry, complete);
}

void TweenScheduler::KillAllOf(const GameObject& target, bool complete) {
  // Completion callbacks may start new tweens; those are not part of this kill.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    // An ended run stays listed until the next sweep, so it is skipped here rather than ended
    // twice.
    if (!entry.run.Over() && entry.run.Targets(target)) End(entry, complete);
  }
}

bool TweenScheduler::IsRunning(TweenId id) const {
  Entry* entry = Find(id);
  return entry && !entry->run.Over();
}

int TweenScheduler::Running() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->run.Over(); }));
}

void TweenScheduler::Tick(float deltaTime) {
  const size_t count = entries_.size();
  // Indices stay valid when a callback appends and the vector reallocates, where iterators would
  // not.
  for (size_t i = 0; i < count; ++i) entries_[i]->run.Advance(deltaTime);
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->run.Over(); });
}

}  // namespace platform
