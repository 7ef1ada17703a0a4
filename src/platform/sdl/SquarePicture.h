#pragma once
// A square picture of a draw list: the canvas's central square (its full width, centred in
// its height) painted by the game's own painter onto a transparent surface. The game's icon
// is drawn this way, for the window and for the files installed with the game.
#include <SDL.h>

#include <memory>

#include "platform/DrawList.h"
#include "platform/sdl/SdlTextCache.h"

namespace platform {

class Log;

class SquarePicture {
 public:
  struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

  // `size` × `size` pixels of SDL_PIXELFORMAT_ABGR8888 (R, G, B, A bytes in memory order);
  // null, with one error line in the log, when it cannot be made.
  static Surface Paint(const DrawList& list, int size, std::shared_ptr<FontFaces> fonts, Log& log);
  static Surface Paint(const DrawList& list, int size, const SdlTextCache::FontFiles& fonts, Log& log);
};

}  // namespace platform
