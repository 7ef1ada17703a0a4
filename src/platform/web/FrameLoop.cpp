#include "platform/FrameLoop.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {
struct Turns {
  std::function<bool()> turn;
  std::function<void()> finish;
};

bool resting = false;
long restTimer = 0;

void Turn(void* data) {
  auto* turns = static_cast<Turns*>(data);
  if (turns->turn()) return;
  emscripten_cancel_main_loop();
  turns->finish();
}
}  // namespace

bool FrameLoop::HostPaced() { return true; }

void FrameLoop::Run(std::function<bool()> turn, std::function<void()> finish) {
  // Kept for the page's lifetime: the loop outlives this call, which never returns.
  static Turns turns;
  turns = {std::move(turn), std::move(finish)};
  // 0 frames per second: the browser's own frame callback (requestAnimationFrame).
  emscripten_set_main_loop_arg(Turn, &turns, 0, 1);
}

void FrameLoop::Rest(double seconds) {
  if (resting) return;
  resting = true;
  emscripten_pause_main_loop();
  if (std::isfinite(seconds)) restTimer = emscripten_set_timeout([](void*) { Wake(); }, std::max(0.0, seconds) * 1000, nullptr);
}

void FrameLoop::Wake() {
  if (!resting) return;
  resting = false;
  if (restTimer) emscripten_clear_timeout(restTimer);
  restTimer = 0;
  emscripten_resume_main_loop();
}

}  // namespace platform
