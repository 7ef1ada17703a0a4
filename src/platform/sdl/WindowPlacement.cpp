/*
 * Chooses the rectangle a window opens at, from the stored rectangle and the displays' usable
 * bounds. Opening first handles having no displays, then keeps the stored rectangle if enough of
 * it shows on a display, and otherwise centres on the first one. It keeps no state.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"

namespace platform {

namespace {
int Area(const SDL_Rect& rect) { return rect.w * rect.h; }

// `size` shrunk, keeping its shape, to fit within `usable`.
SDL_Point ShrunkToFit(SDL_Point size, const SDL_Rect& usable) {
  // The 1.0 caps the scale, so a size that fits is never enlarged. A 1000x1600 size on a 1920x1000
  // display scales by 0.625, to 625x1000.
  double fit = std::min({1.0, static_cast<double>(usable.w) / size.x, static_cast<double>(usable.h) / size.y});
  return {std::max(1, static_cast<int>(size.x * fit)), std::max(1, static_cast<int>(size.y * fit))};
}

SDL_Rect CentredOn(const SDL_Rect& display, SDL_Point size) {
  return {display.x + (display.w - size.x) / 2, display.y + (display.h - size.y) / 2, size.x, size.y};
}
}  // namespace

SDL_Point WindowPlacement::FittingSize(const SDL_Rect& usable) {
  const double height = std::min(static_cast<double>(kDisplayShare) * usable.h, static_cast<double>(usable.w) * kCanvasHeight / kCanvasWidth);
  // The height is cut to whole pixels first and the width derived from it. Rounding that width
  // could overshoot by a pixel, hence the cap at the usable width.
  const int h = std::max(1, static_cast<int>(height));
  const int w = std::min(usable.w, static_cast<int>(std::lround(h * kCanvasWidth / kCanvasHeight)));
  return {std::max(1, w), h};
}

SDL_Rect WindowPlacement::Opening(const std::optional<SDL_Rect>& stored, std::span<const SDL_Rect> displays) {
  if (displays.empty()) {
    SDL_Point size = stored ? SDL_Point{stored->w, stored->h}
                            : SDL_Point{static_cast<int>(kCanvasWidth / 2), static_cast<int>(kCanvasHeight / 2)};
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), size.x, size.y};
  }
  if (stored) {
    for (const SDL_Rect& display : displays) {
      SDL_Rect shown;
      // Doubling the shown area avoids halving integers, and exactly half still counts. A window
      // split evenly between two displays goes to the one listed first.
      if (!SDL_IntersectRect(&*stored, &display, &shown) || 2 * Area(shown) < Area(*stored)) continue;
      SDL_Point size = ShrunkToFit({stored->w, stored->h}, display);
      // Shrunk, it is pulled back inside the display it was on.
      int x = std::clamp(stored->x, display.x, display.x + display.w - size.x);
      int y = std::clamp(stored->y, display.y, display.y + display.h - size.y);
      // A window that needed no shrinking keeps its stored position, even partly over an edge; the
      // clamped one serves only a shrunk window.
      return size.x == stored->w && size.y == stored->h ? SDL_Rect{stored->x, stored->y, size.x, size.y}
                                                        : SDL_Rect{x, y, size.x, size.y};
    }
    return CentredOn(displays.front(), ShrunkToFit({stored->w, stored->h}, displays.front()));
  }
  return CentredOn(displays.front(), FittingSize(displays.front()));
}

}  // namespace platform
