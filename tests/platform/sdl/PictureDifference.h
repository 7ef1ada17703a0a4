#pragma once
// How a picture differs from a reference of the same size, both 32-bit: the largest channel
// difference, how many pixels differ by more than a rounding step, how many of those lie away
// from every edge of the reference (their 3 x 3 neighbourhood of one colour there), where an
// antialiased rim drawn another way cannot explain them, and how many differ by most of a
// full step, as a pixel does that one picture leaves out and the other fills.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tumblor::testing {

struct PictureDifference {
  int largest = 0;
  int differing = 0;
  int offEdge = 0;
  int flipped = 0;

  static int ChannelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return gap;
  }

  static PictureDifference Between(const SDL_Surface* reference, const SDL_Surface* picture) {
    constexpr int kRounding = 2, kFlip = 160;
    auto at = [](const SDL_Surface* s, int x, int y) {
      return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
    };
    PictureDifference difference;
    for (int y = 0; y < reference->h; ++y) {
      for (int x = 0; x < reference->w; ++x) {
        const std::uint32_t expected = at(reference, x, y);
        const int gap = ChannelGap(expected, at(picture, x, y));
        difference.largest = std::max(difference.largest, gap);
        difference.flipped += gap > kFlip;
        if (gap <= kRounding) continue;
        ++difference.differing;
        bool edge = false;
        for (int ny = std::max(0, y - 1); ny <= std::min(reference->h - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(reference->w - 1, x + 1); ++nx)
            edge |= ChannelGap(at(reference, nx, ny), expected) > kRounding;
        difference.offEdge += !edge;
      }
    }
    return difference;
  }
};

}  // namespace tumblor::testing
