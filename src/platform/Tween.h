#pragma once
// PLACEHOLDER: the tween scheduler is being written; only Tick exists so far.
namespace platform {
class TweenScheduler {
 public:
  void Tick(float) {}
};
}  // namespace platform
