#include "ads/NetworkThread.h"

namespace ads {

NetworkThread::~NetworkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void NetworkThread::Run(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  batch_ = std::move(batch);
  busy_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !busy_; });
}

void NetworkThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (stopping_) return;
    auto batch = std::move(batch_);
    batch_.clear();
    lock.unlock();
    for (auto& event : batch) event();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace ads
