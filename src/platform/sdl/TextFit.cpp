/*
 * Scales a text's pixel size down by room over width, stopping at a floor.
 */
#include "platform/sdl/TextFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

int TextFit::FloorPixels(int pixels) { return std::max(1, static_cast<int>(std::ceil(pixels * kFloor))); }

int TextFit::Pixels(int pixels, float width, float room) {
  if (room <= 0 || width <= room) return pixels;
  const int fitted = static_cast<int>(std::floor(pixels * kFitShare * room / width));
  // At 40 pixels, width 220 and room 100, fitted is 16, so the floor of 20 wins.
  return std::min(pixels, std::max(fitted, FloorPixels(pixels)));
}

}  // namespace platform
