/*
 * Resumes each routine at most once per Tick while its owner lives, and frees it once it finishes,
 * is stopped or loses its owner. Start runs the first stretch at once and keeps an entry only if
 * the routine is still waiting. Stop merely marks an entry; Compact destroys the handles after the
 * loop in Tick.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <limits>

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_)
    if (entry->handle) entry->handle.destroy();
}

RoutineId RoutineScheduler::Start(const Object& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  handle.resume();
  // The first stretch may finish the routine or destroy its owner; 0 then means nothing is left to
  // stop.
  if (handle.done() || !owner.IsAlive()) {
    handle.destroy();
    return 0;
  }
  auto id = ++lastId_;
  entries_.push_back(std::make_unique<Entry>(Entry{id, handle, owner.Token(), time_.frameCount}));
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  // A routine may stop itself, and destroying a coroutine while it runs is undefined, so only the
  // flag is set.
  for (auto& entry : entries_)
    if (entry->id == id) entry->stopped = true;
}

bool RoutineScheduler::OwnerAlive(const Entry& entry) const {
  return entry.owner->alive;
}

bool RoutineScheduler::ReadyToResume(Entry& entry, float deltaTime) {
  if (entry.suspendedInFrame >= time_.frameCount) return false;  // suspended during this very frame
  auto& promise = entry.handle.promise();
  using Wait = Routine::promise_type::Wait;
  switch (promise.wait) {
    case Wait::Frame:
      return true;
    case Wait::Seconds:
      promise.secondsLeft -= deltaTime;
      // The tolerance absorbs rounding from repeated subtraction, which could otherwise hold a
      // wait one frame longer.
      return promise.secondsLeft <= 1e-7;
    case Wait::Until:
      return promise.until();
  }
  return true;
}

void RoutineScheduler::Tick(float deltaTime) {
  // Routines started during this phase wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Resumed code may call Start and regrow entries_, but the Entry itself stays where it is.
    Entry* entry = entries_[i].get();
    if (entry->stopped || !OwnerAlive(*entry)) {
      entry->stopped = true;
      continue;
    }
    if (!ReadyToResume(*entry, deltaTime)) continue;
    entry->handle.resume();
    entry->suspendedInFrame = time_.frameCount;
    if (entry->handle.done()) entry->stopped = true;
  }
  Compact();
}

void RoutineScheduler::Compact() {
  for (auto& entry : entries_)
    if (entry->stopped && entry->handle) {
      entry->handle.destroy();
      entry->handle = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->handle; }),
                 entries_.end());
}

int RoutineScheduler::Running() const {
  int n = 0;
  for (auto& entry : entries_)
    if (!entry->stopped && OwnerAlive(*entry)) ++n;
  return n;
}

double RoutineScheduler::SecondsToNextStep() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (auto& entry : entries_) {
    if (entry->stopped || !OwnerAlive(*entry)) continue;
    const auto& promise = entry->handle.promise();
    // Frame and condition waits need a look every frame; with nothing running the result is
    // infinity.
    if (promise.wait != Routine::promise_type::Wait::Seconds) return 0;
    soonest = std::min(soonest, promise.secondsLeft);
  }
  return soonest;
}

}  // namespace platform
