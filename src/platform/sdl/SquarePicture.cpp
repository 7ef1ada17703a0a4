#include "platform/sdl/SquarePicture.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlPainter.h"

namespace platform {

namespace {
struct RendererFree {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

SquarePicture::Surface Fail(Log& log) {
  log.Error(std::string("Square picture : ") + SDL_GetError());
  return nullptr;
}
}  // namespace

SquarePicture::Surface SquarePicture::Paint(const DrawList& list, int size, const SdlTextCache::FontFiles& fonts,
                                            Log& log) {
  return Paint(list, size, std::make_shared<FontFaces>(fonts, log), log);
}

SquarePicture::Surface SquarePicture::Paint(const DrawList& list, int size, std::shared_ptr<FontFaces> fonts, Log& log) {
  if (size <= 0) {
    SDL_SetError("size %d", size);
    return Fail(log);
  }
  // The whole canvas at the square's width, then the middle rows copied out. Rounded down: a
  // window any taller would put the canvas at its top, off the middle by the rounding.
  const int height = static_cast<int>(std::floor(size * kCanvasHeight / kCanvasWidth));
  Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, size, height, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!canvas) return Fail(log);
  {
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    if (!renderer) return Fail(log);
    SdlPainter painter(renderer.get(), std::move(fonts));
    painter.Paint(list, Viewport::Fit(size, height));
    SDL_RenderFlush(renderer.get());
  }
  Surface square(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!square) return Fail(log);
  SDL_Rect middle{0, (height - size) / 2, size, size};
  // A plain copy, transparency included, rather than a blend onto the new surface.
  SDL_SetSurfaceBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(canvas.get(), &middle, square.get(), nullptr) != 0) return Fail(log);
  return square;
}

}  // namespace platform
