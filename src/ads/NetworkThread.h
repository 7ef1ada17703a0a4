#pragma once
// The thread on which a simulated network raises its events, as a real network raises them on
// its own. Each batch runs there in order while the caller waits, so that a run replays exactly
// whatever the machine's timing.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ads {

class NetworkThread {
 public:
  NetworkThread() = default;
  ~NetworkThread();
  NetworkThread(const NetworkThread&) = delete;
  NetworkThread& operator=(const NetworkThread&) = delete;

  // Runs the batch on the network's thread (started on first use) and returns once it is done.
  void Run(std::vector<std::function<void()>> batch);

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> batch_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ads
