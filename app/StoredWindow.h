#pragma once
// The desktop window's last geometry in the settings (WindowX, WindowY, WindowWidth,
// WindowHeight): read through the table of stored keys for the SDL shell, which sits below it
// and knows no keys, and written back as the window closes.
#include <SDL.h>

#include <optional>

#include "platform/sdl/SdlApp.h"

namespace platform {
class Context;
}

namespace tumblor {

class StoredWindow {
 public:
  // The stored size, when both sides are stored and valid, wherever the window was.
  static std::optional<SDL_Point> Size(platform::Context& ctx);
  // The stored place and size, when all four parts are.
  static std::optional<SDL_Rect> Geometry(platform::Context& ctx);
  // Kept for the next save, when every part is one the table reads back (a collapsed window is
  // no choice of size).
  static void Keep(platform::Context& ctx, const SDL_Rect& window);
  // `options` opening at the stored geometry and keeping the window's as it closes.
  static void Apply(platform::Context& ctx, platform::WindowOptions& options);
};

}  // namespace tumblor
