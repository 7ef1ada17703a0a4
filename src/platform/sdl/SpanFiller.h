#pragma once
// Fills upright rounded boxes and ellipses straight into a 32-bit surface, a row at a time:
// the inside of each row as one run, and only the pixels an edge crosses weighed by how far
// their centre lies inside (a one-pixel ramp, as the triangle path's rim draws it).
//
// Why: SDL's software renderer rasterises every triangle pixel by pixel, and blends each
// rim triangle through a scratch surface the size of its bounds; a full-window panel cost
// about 20 ns a pixel that way, a run of plain stores well under one.
#include <SDL.h>

#include <cstdint>

#include "platform/Sprite.h"

namespace platform {

class SpanFiller {
 public:
  // Nothing to fill into unless `surface` has 32 bits a pixel in four 8-bit channels (or three
  // and an unused byte), as window surfaces and the game's own targets have.
  explicit SpanFiller(SDL_Surface* surface);

  bool Usable() const { return surface_ != nullptr; }
  // Whether the shape is one this draws: a box (rounded or not) or an ellipse.
  static bool Fills(SpriteShape shape);
  // Fills `shape` over `box` (window pixels, its bounding box) in `colour`, blending when the
  // colour is translucent, within `clip`. `cornerPixels`: a rounded box's corner radius.
  void Fill(SpriteShape shape, const SDL_FRect& box, float cornerPixels, SDL_Color colour, const SDL_Rect& clip);
  // Whole pixels in `colour`, blended when it is translucent, within `clip`: SDL's own blended
  // fill costs several times as much a pixel.
  void FillRect(const SDL_Rect& rect, SDL_Color colour, const SDL_Rect& clip);

 private:
  // A shape's outline as distances from its centre: the half width of a row, and the signed
  // distance (positive outside) of a pixel centre from the edge.
  struct Outline {
    SpriteShape shape;
    float centreX, centreY, halfWidth, halfHeight, radius;
    float HalfRow(float dy, float offset) const;
    float Distance(float dx, float dy) const;
  };
  bool Clipped(const SDL_Rect& clip, SDL_Rect& area) const;
  void Use(SDL_Color colour);
  std::uint32_t* Row(int y) const;
  void FillRow(std::uint32_t* row, const Outline& outline, float dy, int left, int right, float centreX);
  void Run(std::uint32_t* from, int count, unsigned alpha);
  int BlendLanes(std::uint32_t* from, int count, unsigned alpha) const;
  void Blend(std::uint32_t* pixel, unsigned alpha) const;

  SDL_Surface* surface_;
  std::uint32_t pixel_ = 0;  // the colour in the surface's format, alpha channel full
  unsigned alpha_ = 0;       // 0..256
};

}  // namespace platform
