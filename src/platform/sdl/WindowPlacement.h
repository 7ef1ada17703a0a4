#pragma once
// Where the game's window opens: where the player last left it, when that still lies on a
// display, and otherwise at the largest portrait size of the canvas's proportions that fits
// a comfortable share of the display's usable height, centred. Plain rectangles in, one out,
// so it is decided the same with or without a window system.
#include <SDL.h>

#include <optional>
#include <span>

namespace platform {

class Settings;

class WindowPlacement {
 public:
  // The window's last geometry, kept in the game's settings under these keys.
  static constexpr const char* kX = "WindowX";
  static constexpr const char* kY = "WindowY";
  static constexpr const char* kWidth = "WindowWidth";
  static constexpr const char* kHeight = "WindowHeight";
  // Share of the usable height a new window takes.
  static constexpr float kDisplayShare = 0.85f;
  // Smaller than this a stored size is taken for a mistake.
  static constexpr int kMinSide = 90;

  // The largest size with the canvas's proportions within the share of `usable`.
  static SDL_Point FittingSize(const SDL_Rect& usable);
  // The stored geometry, if whole and sane, and nothing otherwise.
  static std::optional<SDL_Rect> Stored(const Settings& settings);
  // The stored size alone, if sane, wherever the window was.
  static std::optional<SDL_Point> StoredSize(const Settings& settings);
  // Where to open: the stored rectangle when at least half of it lies on one of `displays`
  // (their usable bounds, the primary first), shrunk to fit that display; otherwise the
  // fitting size (or the stored size, if it fits) centred on the primary display. With no
  // display known, the stored size or the canvas's at half scale, centred by the system
  // (x and y SDL_WINDOWPOS_CENTERED).
  static SDL_Rect Opening(const Settings& settings, std::span<const SDL_Rect> displays);
  static void Remember(Settings& settings, const SDL_Rect& window);
};

}  // namespace platform
