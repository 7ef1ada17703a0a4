#pragma once
// PLACEHOLDER: animation state machines are being written; only Tick exists so far.
namespace platform {
class AnimatorSystem {
 public:
  void Tick(float) {}
};
}  // namespace platform
