#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/Context.h"
#include "platform/sdl/DrawListDamage.h"
#include "platform/sdl/ShapeOutline.h"
#include "platform/sdl/TextFit.h"

namespace platform {

namespace {
// A text grown larger than this by a tween is drawn scaled up from this size, which keeps
// its texture within what every renderer accepts.
constexpr float kMaxTextPixels = 512;
// A glyph fills this share of its shape's shorter side, and at most this share of its width.
constexpr float kGlyphHeight = 0.6f;
constexpr float kGlyphWidth = 0.8f;

constexpr SDL_Color kWhite{255, 255, 255, 255};

// The texts kept, in bytes: half those of the target's own pixels, and at least a mebibyte.
// That holds every text of any screen (a whole game at 918 x 1632 renders about a fifth more
// texts than with no bound), while the scores and tween sizes a game churns through no longer
// pile up several mebibytes of stale ones.
size_t TextBytesFor(const Viewport& viewport) {
  constexpr size_t kLeast = 1u << 20;
  return std::max(kLeast, static_cast<size_t>(viewport.WindowWidth()) * static_cast<size_t>(viewport.WindowHeight()) * 2);
}

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Rect CanvasRectInWindow(const Viewport& viewport) {
  const RectF area = viewport.CanvasArea();
  Vec2 topLeft = viewport.CanvasToWindow({area.x, area.y + area.height});
  Vec2 bottomRight = viewport.CanvasToWindow({area.x + area.width, area.y});
  int left = static_cast<int>(std::lround(topLeft.x)), top = static_cast<int>(std::lround(topLeft.y));
  return {left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
          static_cast<int>(std::lround(bottomRight.y)) - top};
}

SDL_Rect WindowRect(const Viewport& viewport) { return {0, 0, viewport.WindowWidth(), viewport.WindowHeight()}; }

// Whole window pixels covering a canvas area, with room for antialiased rims and for texts
// snapped to the pixel grid.
SDL_Rect WindowRectAround(const Viewport& viewport, RectF canvas) {
  constexpr float kMarginPixels = 2;
  Vec2 a = viewport.CanvasToWindow(canvas.Min()), b = viewport.CanvasToWindow(canvas.Min() + canvas.Size());
  int left = static_cast<int>(std::floor(std::min(a.x, b.x) - kMarginPixels));
  int top = static_cast<int>(std::floor(std::min(a.y, b.y) - kMarginPixels));
  int right = static_cast<int>(std::ceil(std::max(a.x, b.x) + kMarginPixels));
  int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y) + kMarginPixels));
  return {left, top, right - left, bottom - top};
}

// A rounded box's corner radius in window pixels under an upright transform; 0 for other shapes.
float CornerPixels(const DrawCommand& command, const Affine& toWindow) {
  if (command.sprite.shape != SpriteShape::RoundedRect) return 0;
  float shorter = std::min(std::fabs(command.rect.width), std::fabs(command.rect.height));
  return std::clamp(command.sprite.cornerRadius, 0.0f, 0.5f) * shorter * std::max(std::fabs(toWindow.a), std::fabs(toWindow.d));
}

// An upright command's rectangle in window pixels, however mirrored.
SDL_FRect WindowBox(const DrawCommand& command, const Affine& toWindow) {
  Vec2 a = toWindow.Apply(command.rect.Min()), b = toWindow.Apply(command.rect.Min() + command.rect.Size());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The whole window pixels an upright, opaque box or rounded box is sure to paint in its own
// colour, whichever way it is drawn: a rounded box less its corners, and a few pixels short
// of every edge for the antialiased rim and for rounding. Nothing for other shapes.
std::optional<SDL_Rect> OpaqueCore(const DrawCommand& command, const Affine& toWindow) {
  const SpriteShape shape = command.sprite.shape;
  if (command.kind != DrawCommand::Kind::Shape || toWindow.b != 0 || toWindow.c != 0) return std::nullopt;
  if (shape != SpriteShape::Rect && shape != SpriteShape::RoundedRect) return std::nullopt;
  if (ToByte(command.color.a * command.sprite.color.a) != 255) return std::nullopt;
  constexpr float kInset = 3;
  const SDL_FRect box = WindowBox(command, toWindow);
  float left = box.x + kInset, right = box.x + box.w - kInset;
  float top = box.y + kInset, bottom = box.y + box.h - kInset;
  const float corner = CornerPixels(command, toWindow);
  // Of the two arms of the cross a rounded box's corners leave, the larger.
  float across = (right - left - 2 * corner) * (bottom - top), upright = (right - left) * (bottom - top - 2 * corner);
  if (across >= upright) left += corner, right -= corner;
  else top += corner, bottom -= corner;
  int x = static_cast<int>(std::ceil(left)), y = static_cast<int>(std::ceil(top));
  int w = static_cast<int>(std::floor(right)) - x, h = static_cast<int>(std::floor(bottom)) - y;
  if (w <= 0 || h <= 0) return std::nullopt;
  return SDL_Rect{x, y, w, h};
}

float TextLeft(RectF rect, float width, TextAlign align) {
  switch (align) {
    case TextAlign::Left: return rect.x;
    case TextAlign::Right: return rect.x + rect.width - width;
    case TextAlign::Center: break;
  }
  return rect.x + (rect.width - width) / 2;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SdlTextCache::FontFiles& fonts, Log& log, SDL_Surface* surface)
    : SdlPainter(renderer, std::make_shared<FontFaces>(fonts, log), surface) {}

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::shared_ptr<FontFaces> fonts, SDL_Surface* surface)
    : renderer_(renderer), batch_(renderer), texts_(renderer, std::move(fonts), SdlTextCache::Limits{}), masks_(renderer), spans_(surface) {}

SdlTextCache::FontFiles SdlPainter::FontsIn(const std::filesystem::path& assetDir) {
  // DejaVu for Latin, Greek and Cyrillic (and whatever else it has); the Noto faces for the
  // scripts they are made for, DejaVu's own Arabic letters included. The CJK collection's
  // first face is the Japanese one; the build cuts that face alone out of it.
  const std::vector<std::pair<char32_t, char32_t>> arabic = {
      {0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
  const std::vector<std::pair<char32_t, char32_t>> devanagari = {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}};
  const std::vector<std::pair<char32_t, char32_t>> cjk = {
      {0x3000, 0x30FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xFF00, 0xFFEF}};
  auto chain = [&](const std::string& dejavu, const std::string& weight) {
    return std::vector<FontFaces::File>{{assetDir / dejavu},
                                        {assetDir / ("NotoSansArabic-" + weight + ".ttf"), 0, arabic},
                                        {assetDir / ("NotoSansDevanagari-" + weight + ".ttf"), 0, devanagari},
                                        {assetDir / ("NotoSansCJK-" + weight + ".ttc"), 0, cjk}};
  };
  return {chain("DejaVuSans-Bold.ttf", "Bold"), chain("DejaVuSans.ttf", "Regular")};
}

void SdlPainter::Paint(const DrawList& list, const Viewport& viewport) {
  // Every whole paint, as a resize brings one: the bound follows the target's size.
  texts_.LimitBytes(TextBytesFor(viewport));
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  // A whole paint is not cut around an occluder: the texts and shapes crossing the cuts would
  // each be drawn several times over for the little the occluder hides.
  PaintRange(list, 0, viewport.CanvasToWindowTransform(), viewport, WindowRect(viewport));
}

SDL_Rect SdlPainter::Paint(const DrawList& list, const Viewport& viewport, const RectF& canvasArea) {
  SDL_Rect window = WindowRect(viewport);
  SDL_Rect area = WindowRectAround(viewport, canvasArea), clip;
  if (!SDL_IntersectRect(&area, &window, &clip)) return {};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderFillRect(renderer_, &clip);
  PaintWithin(list, viewport, clip);
  return clip;
}

void SdlPainter::PaintWithin(const DrawList& list, const Viewport& viewport, const SDL_Rect& clip) {
  const Affine canvasToWindow = viewport.CanvasToWindowTransform();
  const SDL_Rect canvas = CanvasRectInWindow(viewport);
  // Under an opaque shape that covers much of the area nothing earlier shows: there only it
  // and what follows are painted, the rest of the area gets everything. A pulsing button then
  // no longer repaints the board beneath it. A shape held to the canvas hides nothing on the
  // bars.
  size_t occluder = 0;
  SDL_Rect core{};
  for (size_t i = list.commands.size(); i-- > 1;) {
    const DrawCommand& command = list.commands[i];
    std::optional<SDL_Rect> opaque = OpaqueCore(command, canvasToWindow * command.transform);
    SDL_Rect painted{};
    if (!opaque || !SDL_IntersectRect(&*opaque, command.overBars ? &clip : &canvas, &painted)) continue;
    if (SDL_IntersectRect(&painted, &clip, &core) && 4 * core.w * core.h >= clip.w * clip.h) {
      occluder = i;
      break;
    }
  }
  if (occluder == 0) {
    PaintRange(list, 0, canvasToWindow, viewport, clip);
    return;
  }
  const int right = clip.x + clip.w, bottom = clip.y + clip.h, coreRight = core.x + core.w, coreBottom = core.y + core.h;
  for (SDL_Rect around : {SDL_Rect{clip.x, clip.y, clip.w, core.y - clip.y}, SDL_Rect{clip.x, coreBottom, clip.w, bottom - coreBottom},
                          SDL_Rect{clip.x, core.y, core.x - clip.x, core.h}, SDL_Rect{coreRight, core.y, right - coreRight, core.h}})
    if (around.w > 0 && around.h > 0) PaintRange(list, 0, canvasToWindow, viewport, around);
  PaintRange(list, occluder, canvasToWindow, viewport, core);
}

// Each command within `clip`, and within the canvas too unless it is drawn over the bars.
void SdlPainter::PaintRange(const DrawList& list, size_t first, const Affine& canvasToWindow, const Viewport& viewport,
                            const SDL_Rect& clip) {
  const SDL_Rect canvas = CanvasRectInWindow(viewport);
  SDL_Rect onCanvas{};
  const bool canvasShows = SDL_IntersectRect(&clip, &canvas, &onCanvas);
  const SDL_Rect* current = nullptr;
  for (size_t i = first; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    if (!command.overBars && !canvasShows) continue;
    const SDL_Rect& within = command.overBars ? clip : onCanvas;
    SDL_Rect bounds = WindowRectAround(viewport, DrawListDamage::Bounds(command));
    if (!SDL_HasIntersection(&bounds, &within)) continue;
    if (current != &within) {
      // What is queued was gathered for the other clip.
      batch_.Flush();
      SDL_RenderSetClipRect(renderer_, &within);
      clip_ = within;
      current = &within;
    }
    Affine toWindow = canvasToWindow * command.transform;
    if (command.kind == DrawCommand::Kind::Shape) {
      PaintShape(command, toWindow);
    } else {
      PaintText({command.text, command.rect, command.fontSize, command.align, command.bold, command.color}, toWindow);
    }
  }
  batch_.Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlPainter::PaintShape(const DrawCommand& command, const Affine& toWindow) {
  const Sprite& sprite = command.sprite;
  Color fill = Multiply(command.color, sprite.color);
  const bool upright = toWindow.b == 0 && toWindow.c == 0;
  if (fill.a > 0 && sprite.shape == SpriteShape::Rect && upright) {
    if (!PaintSpans(command, toWindow, ToSdl(fill))) {
      RectF r = command.rect;
      batch_.AddRect(toWindow.Apply(r.Min()), toWindow.Apply(r.Min() + r.Size()), ToSdl(fill));
    }
  } else if (fill.a > 0 && !(upright && (PaintSpans(command, toWindow, ToSdl(fill)) || PaintMasked(command, toWindow, ToSdl(fill))))) {
    Vec2 scale = toWindow.ScaleFactors();
    std::vector<Vec2> outline = ShapeOutline::Build(sprite, command.rect, std::max(scale.x, scale.y));
    points_.clear();
    for (Vec2 p : outline) points_.push_back(toWindow.Apply(p));
    batch_.AddConvex(points_, ToSdl(fill));
  }
  if (sprite.glyph.empty()) return;
  RectF rect = command.rect;
  float shorter = std::min(std::fabs(rect.width), std::fabs(rect.height));
  float inset = rect.width * (1 - kGlyphWidth) / 2;
  RectF inner{rect.x + inset, rect.y, rect.width - 2 * inset, rect.height};
  PaintText({sprite.glyph, inner, shorter * kGlyphHeight, TextAlign::Center, true,
             Multiply(command.color, sprite.glyphColor)},
            toWindow);
}

// Straight into the surface, after whatever the renderer still holds queued. Returns false
// where another path must draw it.
bool SdlPainter::PaintSpans(const DrawCommand& command, const Affine& toWindow, SDL_Color fill) {
  const SpriteShape shape = command.sprite.shape;
  if (!spans_.Usable() || SDL_GetRenderTarget(renderer_)) return false;
  // An opaque box SDL fills as fast itself, and its fill needs no flush of what is queued.
  if (shape == SpriteShape::Rect ? fill.a == 255 : !SpanFiller::Fills(shape)) return false;
  // Stretched unevenly, a rounded box's corners turn elliptical, which the rows do not draw.
  const float sx = std::fabs(toWindow.a), sy = std::fabs(toWindow.d);
  if (shape == SpriteShape::RoundedRect && std::fabs(sx - sy) > 1e-3f * std::max(sx, sy)) return false;
  const SDL_FRect box = WindowBox(command, toWindow);
  batch_.Flush();
  SDL_RenderFlush(renderer_);
  if (command.sprite.shape == SpriteShape::Rect) {
    // On the pixels SDL's own fill takes: the corner and the size each cut to whole pixels, at
    // least one.
    const SDL_Rect pixels{static_cast<int>(box.x), static_cast<int>(box.y), std::max(1, static_cast<int>(box.w)),
                          std::max(1, static_cast<int>(box.h))};
    spans_.FillRect(pixels, fill, clip_);
  } else {
    spans_.Fill(command.sprite.shape, box, CornerPixels(command, toWindow), fill, clip_);
  }
  return true;
}

// Only a shape an animation is resizing, upright (mirrored is the same: every shape is
// symmetric about both axes): its triangles would be laid out anew each frame, while a mask of
// a nearby size serves the whole animation. A steady shape keeps the triangle path, which
// measured as fast as a mask's copy once drawn and cheaper than drawing the mask first.
// Returns false where the triangle path must draw it.
bool SdlPainter::PaintMasked(const DrawCommand& command, const Affine& toWindow, SDL_Color fill) {
  if (!command.resizing || !masks_.Usable()) return false;
  const SDL_FRect box = WindowBox(command, toWindow);
  // The copy must come after everything gathered before it.
  batch_.Flush();
  std::optional<ShapeMask> mask =
      masks_.Near(command.sprite.shape, {box.x, box.y, box.w, box.h}, CornerPixels(command, toWindow), fill);
  if (!mask) return false;
  mask->Paint(renderer_, fill);
  return true;
}

const SdlTextCache::Entry* SdlPainter::FittedText(const TextRun& run, float unitsPerPixel, SDL_Color ink) {
  int pixels = static_cast<int>(std::lround(run.fontSize / unitsPerPixel));
  const SdlTextCache::Entry* entry = texts_.Get(run.text, pixels, run.bold, run.align, ink);
  if (!entry || run.rect.width <= 0) return entry;
  // Too wide for its rectangle (a five-digit number on a brick, a long translation): render it
  // smaller rather than squeeze the texture, so the letters stay crisp.
  const int fitted = TextFit::Pixels(pixels, entry->width * unitsPerPixel, run.rect.width);
  return fitted < pixels ? texts_.Get(run.text, fitted, run.bold, run.align, ink) : entry;
}

void SdlPainter::PaintText(const TextRun& run, const Affine& toWindow) {
  SDL_Color color = ToSdl(run.color);
  float pixelsPerUnit = toWindow.ScaleFactors().y;
  if (color.a == 0 || pixelsPerUnit <= 0 || run.fontSize <= 0) return;
  // Beyond the largest size rendered, the texture is drawn scaled up.
  float unitsPerPixel = std::max(1 / pixelsPerUnit, run.fontSize / kMaxTextPixels);
  // Upright and unmirrored: a plain copy, which every renderer does far faster than a
  // textured quad (the software one rasterises those pixel by pixel). Its texture is drawn in
  // the text's colour: SDL copies an untinted texture several times faster than a tinted one.
  const bool upright = toWindow.b == 0 && toWindow.c == 0 && toWindow.a > 0 && toWindow.d < 0;
  // A new text may evict an older texture, which must not still wait in the batch.
  batch_.Flush();
  const SDL_Color ink = upright ? SDL_Color{color.r, color.g, color.b, 255} : kWhite;
  const SdlTextCache::Entry* entry = FittedText(run, unitsPerPixel, ink);
  if (!entry) return;
  float width = entry->width * unitsPerPixel, height = entry->height * unitsPerPixel;
  float left = TextLeft(run.rect, width, run.align);
  float top = run.rect.y + (run.rect.height + height) / 2;
  Vec2 corners[4] = {toWindow.Apply({left, top}), toWindow.Apply({left + width, top}),
                     toWindow.Apply({left + width, top - height}), toWindow.Apply({left, top - height})};
  if (toWindow.b == 0 && toWindow.c == 0) {
    // Unrotated text lands on whole pixels, or every glyph edge is blurred by half a pixel.
    Vec2 snap = Vec2{std::round(corners[0].x), std::round(corners[0].y)} - corners[0];
    for (Vec2& corner : corners) corner += snap;
  }
  if (upright) {
    SDL_FRect target{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry->texture, color.a);
    SDL_RenderCopyF(renderer_, entry->texture, nullptr, &target);
    return;
  }
  SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(entry->texture, 255);
  batch_.AddQuad(entry->texture, corners, color);
}

}  // namespace platform
