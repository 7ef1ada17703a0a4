#pragma once
// Who turns the frame loop. On the desktop the loop is the program's own: it runs on the
// calling thread and waits between frames itself. In the browser the page's frame callback
// turns it, one turn per display frame, and a turn must never block.
#include <functional>

namespace platform {

class FrameLoop {
 public:
  // Whether the host paces the frames (the browser): a turn then returns at once.
  static bool HostPaced();
  // Calls `turn` until it returns false, then `finish` once. On the desktop this returns after
  // `finish`; in the browser it never returns (the caller's locals stay alive for the turns).
  static void Run(std::function<bool()> turn, std::function<void()> finish);
};

}  // namespace platform
