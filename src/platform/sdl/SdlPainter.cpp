#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/sdl/ShapeOutline.h"

namespace platform {

namespace {
// A text grown this large by a tween is drawn scaled from this size rather than rendered.
constexpr int kMaxTextPixels = 512;
// A glyph fills this share of its shape's shorter side, and at most this share of its width.
constexpr float kGlyphHeight = 0.6f;
constexpr float kGlyphWidth = 0.8f;
// A text shrunk to fit keeps this share of its rectangle, so numbers on neighbouring bricks
// never run together into one long number.
constexpr float kFitShare = 0.9f;

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Rect CanvasRectInWindow(const Viewport& viewport) {
  Vec2 topLeft = viewport.CanvasToWindow({0, kCanvasHeight});
  Vec2 bottomRight = viewport.CanvasToWindow({kCanvasWidth, 0});
  int left = static_cast<int>(std::lround(topLeft.x)), top = static_cast<int>(std::lround(topLeft.y));
  return {left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
          static_cast<int>(std::lround(bottomRight.y)) - top};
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

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SdlTextCache::FontFiles& fonts, Log& log)
    : renderer_(renderer), batch_(renderer), texts_(renderer, fonts, log) {}

SdlTextCache::FontFiles SdlPainter::FontsIn(const std::filesystem::path& assetDir) {
  return {assetDir / "DejaVuSans-Bold.ttf", assetDir / "DejaVuSans.ttf"};
}

void SdlPainter::Paint(const DrawList& list, const Viewport& viewport) {
  SDL_Color clear = ToSdl(list.clearColor);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  SDL_Rect canvas = CanvasRectInWindow(viewport);
  SDL_RenderSetClipRect(renderer_, &canvas);
  const Affine canvasToWindow = viewport.CanvasToWindowTransform();
  for (const DrawCommand& command : list.commands) {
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
  if (fill.a > 0 && sprite.shape == SpriteShape::Rect && toWindow.b == 0 && toWindow.c == 0) {
    RectF r = command.rect;
    batch_.AddRect(toWindow.Apply(r.Min()), toWindow.Apply(r.Min() + r.Size()), ToSdl(fill));
  } else if (fill.a > 0) {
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

const SdlTextCache::Entry* SdlPainter::FittedText(const TextRun& run, float pixelsPerUnit) {
  int pixels = std::min(kMaxTextPixels, static_cast<int>(std::lround(run.fontSize * pixelsPerUnit)));
  const SdlTextCache::Entry* entry = texts_.Get(run.text, pixels, run.bold, run.align);
  if (!entry || run.rect.width <= 0) return entry;
  // Too wide for its rectangle (a five-digit number on a brick): render it smaller rather
  // than squeeze the texture, so the digits stay crisp.
  float width = entry->width / pixelsPerUnit;
  if (width <= run.rect.width) return entry;
  int fitted = static_cast<int>(std::floor(pixels * kFitShare * run.rect.width / width));
  return fitted < pixels ? texts_.Get(run.text, fitted, run.bold, run.align) : entry;
}

void SdlPainter::PaintText(const TextRun& run, const Affine& toWindow) {
  SDL_Color color = ToSdl(run.color);
  float pixelsPerUnit = toWindow.ScaleFactors().y;
  if (color.a == 0 || pixelsPerUnit <= 0) return;
  // A new text may evict an older texture, which must not still wait in the batch.
  batch_.Flush();
  const SdlTextCache::Entry* entry = FittedText(run, pixelsPerUnit);
  if (!entry) return;
  float width = entry->width / pixelsPerUnit, height = entry->height / pixelsPerUnit;
  float left = TextLeft(run.rect, width, run.align);
  float top = run.rect.y + (run.rect.height + height) / 2;
  Vec2 corners[4] = {toWindow.Apply({left, top}), toWindow.Apply({left + width, top}),
                     toWindow.Apply({left + width, top - height}), toWindow.Apply({left, top - height})};
  if (toWindow.b == 0 && toWindow.c == 0) {
    // Unrotated text lands on whole pixels, or every glyph edge is blurred by half a pixel.
    Vec2 snap = Vec2{std::round(corners[0].x), std::round(corners[0].y)} - corners[0];
    for (Vec2& corner : corners) corner += snap;
  }
  batch_.AddQuad(entry->texture, corners, color);
}

}  // namespace platform
