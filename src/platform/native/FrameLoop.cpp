/*
 * Runs turns back to back until one returns false, then calls finish exactly once.
 */
#include "platform/FrameLoop.h"

namespace platform {

bool FrameLoop::HostPaced() { return false; }

void FrameLoop::Run(std::function<bool()> turn, std::function<void()> finish) {
  while (turn()) {
  }
  finish();
}

void FrameLoop::Rest(double) {}

void FrameLoop::Wake() {}

}  // namespace platform
