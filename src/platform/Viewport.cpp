/*
 * Fits the canvas into a window and converts points between the two. Fit fixes the canvas size,
 * scale and top-left corner once, and the conversions and areas derive from those, so a resized
 * window needs a new Fit.
 */
#include "platform/Viewport.h"

#include <algorithm>

#include "platform/Context.h"

namespace platform {

Viewport Viewport::Fit(int windowWidth, int windowHeight, Layouts layouts) {
  Viewport viewport;
  viewport.windowWidth_ = windowWidth;
  viewport.windowHeight_ = windowHeight;
  // A minimised window reports 0 x 0; a tiny positive scale keeps the inverse mapping finite.
  float width = static_cast<float>(std::max(windowWidth, 1));
  float height = static_cast<float>(std::max(windowHeight, 1));
  // A square window keeps the portrait canvas, as the comparison is strict.
  const bool wide = layouts == Layouts::PortraitAndLandscape && width > height;
  viewport.canvasSize_ = wide ? Vec2{kLandscapeCanvasWidth, kLandscapeCanvasHeight} : Vec2{kCanvasWidth, kCanvasHeight};
  viewport.scale_ = std::min(width / viewport.canvasSize_.x, height / viewport.canvasSize_.y);
  viewport.topLeft_ = {(width - viewport.canvasSize_.x * viewport.scale_) / 2, 0};
  return viewport;
}

Affine Viewport::CanvasToWindowTransform() const {
  // The negative y scale flips the axis: canvas y 0 lands at the canvas's bottom edge in the
  // window, and its full height at topLeft_.y. WindowToCanvas is the inverse, so change them
  // together.
  return {scale_, 0, 0, -scale_, topLeft_.x, topLeft_.y + canvasSize_.y * scale_};
}

Vec2 Viewport::CanvasToWindow(Vec2 canvas) const { return CanvasToWindowTransform().Apply(canvas); }

Vec2 Viewport::WindowToCanvas(Vec2 window) const {
  return {(window.x - topLeft_.x) / scale_, canvasSize_.y - (window.y - topLeft_.y) / scale_};
}

RectF Viewport::WindowInCanvas() const {
  const Vec2 topLeft = WindowToCanvas({0, 0});
  const Vec2 bottomRight = WindowToCanvas({static_cast<float>(std::max(windowWidth_, 1)), static_cast<float>(std::max(windowHeight_, 1))});
  return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

bool Viewport::ContainsWindowPoint(Vec2 window) const { return CanvasArea().Contains(WindowToCanvas(window)); }

RectF Viewport::CanvasArea() const {
  // Below 0 only when the window is taller than the canvas: a canvas 1000 high with its foot at
  // -200 gives an area 1200 high.
  const float foot = std::min(0.0f, WindowInCanvas().y);
  return {0, foot, canvasSize_.x, canvasSize_.y - foot};
}

}  // namespace platform
