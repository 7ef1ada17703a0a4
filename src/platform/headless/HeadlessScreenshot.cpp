/*
 * Draws the current scene into a surface in memory and saves it as a PNG, with no window needed.
 * Each failing step logs its reason through Fail and ends the save with false.
 */
#include "platform/headless/HeadlessScreenshot.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/DrawListBuilder.h"
#include "platform/headless/PngWriter.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlPainter.h"

namespace platform {

namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererFree {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

bool Fail(Context& ctx, const std::filesystem::path& file, const std::string& why) {
  ctx.GetLog().Error("Screenshot : " + file.string() + ": " + why);
  return false;
}
}  // namespace

bool HeadlessScreenshot::Save(Context& ctx, const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) {
    return Fail(ctx, file, "size " + std::to_string(width) + "x" + std::to_string(height));
  }
  // No alpha channel: a screenshot is what the player sees, opaque.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) return Fail(ctx, file, SDL_GetError());
  // The renderer draws straight into the surface's pixels, so the surface must outlive it;
  // declared later, it is destroyed first.
  std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) return Fail(ctx, file, SDL_GetError());
  {
    SdlPainter painter(renderer.get(), SdlPainter::FontsIn(ctx.AssetDir()), ctx.GetLog(), surface.get());
    painter.Paint(BuildDrawList(ctx), ctx.FitWindow(width, height));
    // SDL may batch draw calls, so without the flush the pixels read below could lack the last
    // ones.
    SDL_RenderFlush(renderer.get());
  }
  // The drawn surface takes four bytes a pixel, while the writer is handed three, in the order
  // red, green, blue.
  std::unique_ptr<SDL_Surface, SurfaceFree> rgb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return Fail(ctx, file, SDL_GetError());
  // Rows can be padded, so the pitch goes along: 5 pixels take 15 bytes, but SDL aligns the row to
  // 16.
  std::string why = PngWriter::WriteRgb(file, rgb->w, rgb->h, static_cast<const std::uint8_t*>(rgb->pixels), rgb->pitch);
  if (!why.empty()) return Fail(ctx, file, why);
  return true;
}

bool HeadlessScreenshot::Save(Context& ctx, const std::filesystem::path& file) {
  // A window size of 0 is refused by the other overload's check.
  return Save(ctx, file, ctx.Window().WindowWidth(), ctx.Window().WindowHeight());
}

}  // namespace platform
