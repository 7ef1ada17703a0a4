#pragma once
// Hands work from other threads to the main thread: any thread posts, the frame loop drains.
// A frame loop that sleeps while the game rests sets a wake-up, which every post calls (on the
// posting thread) so the work does not wait for the next input.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    if (wakeUp_) wakeUp_();
  }
  // Empty: none. Must be safe to call from any thread.
  void SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(mutex_);
    wakeUp_ = std::move(wakeUp);
  }
  // Runs everything posted so far, on the calling (main) thread, in posting order.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& work : batch) work();
  }
  bool Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wakeUp_;
};

}  // namespace platform
