#pragma once
// Frame time. `timeScale` scales game time: 0 stops motion, timers and animations,
// while unscaled time keeps running.

namespace platform {

struct Time {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float timeScale = 1;
  long frameCount = 0;

  void Advance(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace platform
