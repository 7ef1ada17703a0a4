#pragma once
// Paints a DrawList onto an SDL renderer: the whole target in the clear colour, then every
// command in order, clipped to the canvas so the letterbox bars stay clear (but for the
// commands drawn over them, DrawCommand::overBars). Commands wholly
// outside the area being painted are skipped. Shapes become antialiased triangle fans under
// the command's full transform, except upright ones: on a surface the painter may write to,
// rounded boxes and ellipses are filled there row by row; elsewhere those an animation is
// resizing are copies of cached coverage masks. Texts come from a cache of textures.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/ShapeMaskCache.h"
#include "platform/sdl/SpanFiller.h"
#include "platform/sdl/TriangleBatch.h"

namespace platform {

class Log;

class SdlPainter {
 public:
  // `surface`: the one a software renderer draws into, if the painter may also write its
  // pixels itself (nullptr: only through the renderer).
  SdlPainter(SDL_Renderer* renderer, const SdlTextCache::FontFiles& fonts, Log& log, SDL_Surface* surface = nullptr);
  // With fonts shared with other painters (opened once, their glyphs rendered once).
  SdlPainter(SDL_Renderer* renderer, std::shared_ptr<FontFaces> fonts, SDL_Surface* surface = nullptr);
  // The game's fonts as the build copies them into the asset folder.
  static SdlTextCache::FontFiles FontsIn(const std::filesystem::path& assetDir);

  // Paints into the renderer's current target; presenting is the caller's business.
  void Paint(const DrawList& list, const Viewport& viewport);
  // Repaints only the part of the canvas inside `canvasArea`, leaving every other pixel as
  // it is: for targets that keep their picture from frame to frame. Returns the target's
  // pixels it repainted (empty when none).
  SDL_Rect Paint(const DrawList& list, const Viewport& viewport, const RectF& canvasArea);

  // The surface the painter may write itself from now on, in place of the one it had (which
  // is gone: the window's surface is made anew on a resize).
  void UseSurface(SDL_Surface* surface) { spans_ = SpanFiller(surface); }

  const SdlTextCache& Texts() const { return texts_; }
  const std::shared_ptr<FontFaces>& Fonts() const { return texts_.Faces(); }

 private:
  struct TextRun {
    const std::string& text;
    RectF rect;
    float fontSize;
    TextAlign align;
    bool bold;
    Color color;
  };
  void PaintWithin(const DrawList& list, const Viewport& viewport, const SDL_Rect& clip);
  void PaintRange(const DrawList& list, size_t first, const Affine& canvasToWindow, const Viewport& viewport,
                  const SDL_Rect& clip);
  void PaintShape(const DrawCommand& command, const Affine& toWindow);
  bool PaintSpans(const DrawCommand& command, const Affine& toWindow, SDL_Color fill);
  bool PaintMasked(const DrawCommand& command, const Affine& toWindow, SDL_Color fill);
  void PaintText(const TextRun& run, const Affine& toWindow);
  const SdlTextCache::Entry* FittedText(const TextRun& run, float unitsPerPixel, SDL_Color ink);

  SDL_Renderer* renderer_;
  TriangleBatch batch_;
  SdlTextCache texts_;
  ShapeMaskCache masks_;
  SpanFiller spans_;
  SDL_Rect clip_{};  // of the range being painted
  std::vector<Vec2> points_;
};

}  // namespace platform
