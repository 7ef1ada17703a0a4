#include "platform/FrameLoop.h"

#include <emscripten.h>

#include <utility>

namespace platform {

namespace {
struct Turns {
  std::function<bool()> turn;
  std::function<void()> finish;
};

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

}  // namespace platform
