#pragma once
// The thread on which a simulated network raises its events, as a real network raises them on
// its own. Each batch runs there in order while the caller waits, so that a run replays exactly
// whatever the machine's timing.
#include <functional>
#include <vector>

#include "platform/Worker.h"

namespace ads {

class NetworkThread {
 public:
  // Runs the batch on the network's thread (started on first use; the caller's own where the
  // build has no threads) and returns once it is done.
  void Run(std::vector<std::function<void()>> batch);

 private:
  platform::Worker worker_;
};

}  // namespace ads
