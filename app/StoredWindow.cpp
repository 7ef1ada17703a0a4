/*
 * Carries the window's rectangle from the settings into the window options through Apply, which
 * also installs the callback that has Keep write all four parts back or none.
 */
#include "StoredWindow.h"

#include <array>
#include <utility>

#include "progress/StoredKeys.h"

namespace tumblor {

namespace {
bool Readable(const StoredKey& key, int value) { return value >= key.min && value <= key.max; }
}  // namespace

std::optional<SDL_Point> StoredWindow::Size(platform::Context& ctx) {
  const std::optional<int> width = StoredKeys::ReadIfStored(ctx, StoredKeys::WindowWidth);
  const std::optional<int> height = StoredKeys::ReadIfStored(ctx, StoredKeys::WindowHeight);
  if (!width || !height) return std::nullopt;
  return SDL_Point{*width, *height};
}

std::optional<SDL_Rect> StoredWindow::Geometry(platform::Context& ctx) {
  const std::optional<SDL_Point> size = Size(ctx);
  const std::optional<int> x = StoredKeys::ReadIfStored(ctx, StoredKeys::WindowX);
  const std::optional<int> y = StoredKeys::ReadIfStored(ctx, StoredKeys::WindowY);
  // These tests ask whether a value is stored, not whether it is non-zero, so a window at 0, 0
  // still counts.
  if (!size || !x || !y) return std::nullopt;
  return SDL_Rect{*x, *y, size->x, size->y};
}

void StoredWindow::Keep(platform::Context& ctx, const SDL_Rect& window) {
  const std::array<std::pair<const StoredKey&, int>, 4> parts{{{StoredKeys::WindowX, window.x},
                                                               {StoredKeys::WindowY, window.y},
                                                               {StoredKeys::WindowWidth, window.w},
                                                               {StoredKeys::WindowHeight, window.h}}};
  // All parts are checked before the first is written, so a refused one leaves the old rectangle
  // whole instead of mixing old and new.
  for (const auto& [key, value] : parts)
    if (!Readable(key, value)) return;
  for (const auto& [key, value] : parts) StoredKeys::Keep(ctx, key, value);
}

void StoredWindow::Apply(platform::Context& ctx, platform::WindowOptions& options) {
  options.lastGeometry = Geometry(ctx);
  // The callback holds a reference to the context, which must therefore outlive the options and
  // their copies.
  options.keepGeometry = [&ctx](const SDL_Rect& window) { Keep(ctx, window); };
}

}  // namespace tumblor
