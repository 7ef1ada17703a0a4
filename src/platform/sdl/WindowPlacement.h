#pragma once
// Where the game's window opens: where the player last left it, when that still lies on a
// display, and otherwise at the largest portrait size of the canvas's proportions that fits
// a comfortable share of the display's usable height, centred. Plain rectangles in, one out,
// so it is decided the same with or without a window system.
#include <SDL.h>

#include <optional>
#include <span>

namespace platform {

class WindowPlacement {
 public:
  // Share of the usable height a new window takes.
  static constexpr float kDisplayShare = 0.85f;

  // The largest size with the canvas's proportions within the share of `usable`.
  static SDL_Point FittingSize(const SDL_Rect& usable);
  // Where to open: `stored`, the rectangle the player left (the game's settings keep it), when at least half of it lies on one of `displays`
  // (their usable bounds, the primary first), shrunk to fit that display; otherwise the
  // fitting size (or the stored size, if it fits) centred on the primary display. With no
  // display known, the stored size or the canvas's at half scale, centred by the system
  // (x and y SDL_WINDOWPOS_CENTERED).
  static SDL_Rect Opening(const std::optional<SDL_Rect>& stored, std::span<const SDL_Rect> displays);
};

}  // namespace platform
