#pragma once
// A coverage mask of a shape, placed in the window, and how it is painted. A mask is a white
// (or already coloured) texture whose alpha is the shape's coverage; ShapeMaskCache draws and
// keeps them.
//
// A rounded box's straight stretches are all alike, so its texture keeps only the corners and
// a short run between them, which the copy repeats: a panel costs no more memory than a button.
#include <SDL.h>

#include <vector>

namespace platform {

class ShapeMask {
 public:
  // A mask drawn over `frame` pixels placed at `target` in the window.
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  int frameWidth = 0, frameHeight = 0;
  SDL_FRect target{};
  // A rounded box's rim lies within `edge` pixels of the frame's sides and its curves within
  // squares of `corner` pixels at its corners; inside those it is opaque. 0 for other shapes.
  int edge = 0, corner = 0;
  // The colour and alpha modulation the copy needs: white when the mask is drawn in colour.
  SDL_Color tint{255, 255, 255, 255};

  // A mask cut into the pieces that hold its rim, to be copied with blending, and the opaque
  // rest, to be filled plainly: blending every pixel of a large panel would cost more than the
  // triangle path saves. Pieces tile the frame without overlapping, so a faded shape blends once.
  struct Piece {
    SDL_Rect source;  // in the texture
    SDL_Rect frame;   // in the frame
  };
  struct Parts {
    std::vector<Piece> copies;
    std::vector<SDL_Rect> fills;
  };
  Parts Split() const;
  // Draws the pieces in `colour`, rim pieces copied and the rest filled.
  void Paint(SDL_Renderer* renderer, SDL_Color colour) const;

  // Whether a side of `textureSide` pixels has a straight stretch between corners of `corner`.
  static bool Splits(int textureSide, int corner) { return corner > 0 && textureSide >= 2 * corner + 1; }
};

}  // namespace platform
