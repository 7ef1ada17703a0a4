/*
 * Runs posted work in order on one thread. Post queues it and starts the thread if needed, Loop
 * takes items one by one, and Run posts and waits. One mutex guards the queue and flags; one
 * condition variable signals new work, finished work and stopping.
 */
#include "platform/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

struct Worker::State {
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> queue;
  std::size_t unfinished = 0;  // queued or running
  bool stopping = false;
  std::thread thread;

  void Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return !queue.empty() || stopping; });
      if (queue.empty()) return;  // stopping, and nothing left to do
      auto work = std::move(queue.front());
      queue.pop_front();
      // Unlocked while working, so work may itself call Post and callers are not held up.
      lock.unlock();
      work();
      lock.lock();
      --unfinished;
      changed.notify_all();
    }
  }
};

Worker::Worker() : state_(std::make_unique<State>()) {}

Worker::~Worker() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
}

bool Worker::Threaded() { return true; }

void Worker::Post(std::function<void()> work) {
  std::lock_guard lock(state_->mutex);
  if (!state_->thread.joinable()) state_->thread = std::thread([state = state_.get()] { state->Loop(); });
  state_->queue.push_back(std::move(work));
  ++state_->unfinished;
  // Loop and waiting Run calls share this variable, so a single wake-up could reach the wrong one.
  state_->changed.notify_all();
}

void Worker::Run(std::function<void()> work) {
  bool done = false;
  // Capturing by reference holds because Run does not return before `done` is set. Calling Run
  // from posted work would block the one thread on itself.
  Post([&] {
    work();
    std::lock_guard lock(state_->mutex);
    done = true;
  });
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return done; });
}

bool Worker::Busy() const {
  std::lock_guard lock(state_->mutex);
  return state_->unfinished > 0;
}

}  // namespace platform
