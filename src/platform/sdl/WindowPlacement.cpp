#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/Settings.h"
#include "platform/Context.h"

namespace platform {

namespace {
// Far past any display, or a size no one would choose: a store from elsewhere or damaged.
constexpr int kFar = 1 << 16;

int Area(const SDL_Rect& rect) { return rect.w * rect.h; }

// `size` shrunk, keeping its shape, to fit within `usable`.
SDL_Point ShrunkToFit(SDL_Point size, const SDL_Rect& usable) {
  double fit = std::min({1.0, static_cast<double>(usable.w) / size.x, static_cast<double>(usable.h) / size.y});
  return {std::max(1, static_cast<int>(size.x * fit)), std::max(1, static_cast<int>(size.y * fit))};
}

SDL_Rect CentredOn(const SDL_Rect& display, SDL_Point size) {
  return {display.x + (display.w - size.x) / 2, display.y + (display.h - size.y) / 2, size.x, size.y};
}
}  // namespace

SDL_Point WindowPlacement::FittingSize(const SDL_Rect& usable) {
  const double height = std::min(static_cast<double>(kDisplayShare) * usable.h, static_cast<double>(usable.w) * kCanvasHeight / kCanvasWidth);
  const int h = std::max(1, static_cast<int>(height));
  const int w = std::min(usable.w, static_cast<int>(std::lround(h * kCanvasWidth / kCanvasHeight)));
  return {std::max(1, w), h};
}

std::optional<SDL_Point> WindowPlacement::StoredSize(const Settings& settings) {
  if (!settings.HasKey(kWidth) || !settings.HasKey(kHeight)) return std::nullopt;
  SDL_Point size{settings.GetInt(kWidth), settings.GetInt(kHeight)};
  if (size.x < kMinSide || size.y < kMinSide || size.x > kFar || size.y > kFar) return std::nullopt;
  return size;
}

std::optional<SDL_Rect> WindowPlacement::Stored(const Settings& settings) {
  std::optional<SDL_Point> size = StoredSize(settings);
  if (!size || !settings.HasKey(kX) || !settings.HasKey(kY)) return std::nullopt;
  SDL_Rect rect{settings.GetInt(kX), settings.GetInt(kY), size->x, size->y};
  if (std::abs(rect.x) > kFar || std::abs(rect.y) > kFar) return std::nullopt;
  return rect;
}

SDL_Rect WindowPlacement::Opening(const Settings& settings, std::span<const SDL_Rect> displays) {
  const std::optional<SDL_Rect> stored = Stored(settings);
  if (displays.empty()) {
    SDL_Point size = stored ? SDL_Point{stored->w, stored->h}
                            : SDL_Point{static_cast<int>(kCanvasWidth / 2), static_cast<int>(kCanvasHeight / 2)};
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), size.x, size.y};
  }
  if (stored) {
    for (const SDL_Rect& display : displays) {
      SDL_Rect shown;
      if (!SDL_IntersectRect(&*stored, &display, &shown) || 2 * Area(shown) < Area(*stored)) continue;
      SDL_Point size = ShrunkToFit({stored->w, stored->h}, display);
      // Shrunk, it is pulled back inside the display it was on.
      int x = std::clamp(stored->x, display.x, display.x + display.w - size.x);
      int y = std::clamp(stored->y, display.y, display.y + display.h - size.y);
      return size.x == stored->w && size.y == stored->h ? SDL_Rect{stored->x, stored->y, size.x, size.y}
                                                        : SDL_Rect{x, y, size.x, size.y};
    }
    return CentredOn(displays.front(), ShrunkToFit({stored->w, stored->h}, displays.front()));
  }
  return CentredOn(displays.front(), FittingSize(displays.front()));
}

void WindowPlacement::Remember(Settings& settings, const SDL_Rect& window) {
  if (window.w < kMinSide || window.h < kMinSide) return;
  settings.SetInt(kX, window.x);
  settings.SetInt(kY, window.y);
  settings.SetInt(kWidth, window.w);
  settings.SetInt(kHeight, window.h);
}

}  // namespace platform
