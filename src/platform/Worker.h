#pragma once
// Work kept off the frame loop, run in the order handed over. Where the build has threads it
// runs on a thread of the worker's own (started on first use); where it has none (the browser
// edition) it runs on the calling thread before the call returns. Results come back the same
// way either way: through state the work shares with its caller, or a MainThreadQueue.
#include <functional>
#include <memory>

namespace platform {

class Worker {
 public:
  Worker();
  ~Worker();  // waits for the work already handed over
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Whether work runs on a thread of its own in this build.
  static bool Threaded();
  // Hands work over and returns at once (threaded) or once it is done (not threaded).
  void Post(std::function<void()> work);
  // Hands work over and returns once it is done.
  void Run(std::function<void()> work);
  // Work handed over and not yet finished.
  bool Busy() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
