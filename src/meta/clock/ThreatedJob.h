#pragma once
// A wait object for work on a worker, polled once per frame: the first poll starts the
// worker and sets the deadline; the wait ends when the worker has finished or when the
// deadline passes, whichever comes first. Time is the caller's steady wall clock, in seconds:
// the worker waits on the network, which game time (scaled, or run ahead headless) says
// nothing about. A worker past its deadline cannot be stopped, so its
// late result is discarded; it writes only into state it shares with the wait, and the wait
// joins it when destroyed (once it has finished, that costs nothing).
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Worker.h"

namespace tumblor::VeritimeManager {

// The work: sets its argument to whether it succeeded and returns its result.
template <class T>
using ThreatedEvent = std::function<T(bool& isSuccess)>;

template <class T>
class ThreatedJob {
 public:
  ThreatedJob(ThreatedEvent<T> job, float abordTime) : abordTime(abordTime), job_(std::move(job)) {}
  ThreatedJob(const ThreatedJob&) = delete;
  ThreatedJob& operator=(const ThreatedJob&) = delete;

  const float abordTime;  // seconds the frame loop waits at most
  double endTime = 0;     // steady seconds at which waiting ends
  bool started = false;
  bool isSuccess = true;  // the worker's answer once the wait is over; false after the deadline
  T data{};

  // One poll with the steady time now; true while the wait goes on.
  bool KeepWaiting(double now) {
    if (!started && !posted_) {
      started = posted_ = true;
      endTime = now + abordTime;
      worker_.Post([outcome = outcome_, job = job_] {
        bool success = true;
        T value = job(success);
        std::lock_guard lock(outcome->mutex);
        outcome->isSuccess = success;
        outcome->data = std::move(value);
        outcome->done = true;
      });
      return true;
    }
    if (!started) return false;
    if (now < endTime) {
      std::lock_guard lock(outcome_->mutex);
      if (!outcome_->done) return true;
      isSuccess = outcome_->isSuccess;
      data = outcome_->data;
    } else {
      isSuccess = false;  // whatever the worker still brings is discarded
    }
    started = false;
    return false;
  }

  // The worker has been started and has not finished, past its deadline or not.
  bool WorkerRunning() const { return worker_.Busy(); }

 private:
  struct Outcome {
    std::mutex mutex;
    bool done = false;
    bool isSuccess = true;
    T data{};
  };
  std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
  ThreatedEvent<T> job_;
  bool posted_ = false;
  platform::Worker worker_;  // last: destroyed first, waiting for the work in hand
};

}  // namespace tumblor::VeritimeManager
