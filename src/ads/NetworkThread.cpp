/*
 * Runs each batch as one worker job; an empty batch starts nothing.
 */
#include "ads/NetworkThread.h"

namespace ads {

void NetworkThread::Run(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  worker_.Run([&batch] {
    for (auto& event : batch) event();
  });
}

}  // namespace ads
