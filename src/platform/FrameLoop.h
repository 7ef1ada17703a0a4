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
  // A host-paced loop asks for no frames for up to `seconds` (infinity: until woken): a game
  // at rest costs the page nothing. Wake() asks for frames again at once (an event came).
  // Both do nothing on the desktop, whose loop waits by itself.
  static void Rest(double seconds);
  static void Wake();
};

}  // namespace platform
