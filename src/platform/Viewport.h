#pragma once
// Where the reference canvas sits in a window: scaled uniformly to fit, centred, with bars
// on the two sides of a window wider than the canvas's aspect. The canvas is the portrait one,
// or, where the scene has a layout for it, a wide one of its own in a window wider than tall. In a taller window the canvas
// sits at the top, so that the top bar lies on the window's top edge, and the room below it is
// the scene's too: the game area reaches down to the banner docked at the window's foot.
// Window coordinates are pixels from the top-left (y down); canvas coordinates are reference
// units from the bottom-left (y up).
#include "platform/Math.h"

namespace platform {

class Viewport {
 public:
  enum class Layouts { PortraitOnly, PortraitAndLandscape };
  static Viewport Fit(int windowWidth, int windowHeight, Layouts layouts = Layouts::PortraitOnly);

  bool Landscape() const { return canvasSize_.x > canvasSize_.y; }
  // The reference canvas's width and height in units.
  Vec2 CanvasSize() const { return canvasSize_; }
  float Scale() const { return scale_; }
  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }
  // Canvas -> window as one transform, for composing with a draw command's own.
  Affine CanvasToWindowTransform() const;
  Vec2 CanvasToWindow(Vec2 canvas) const;
  Vec2 WindowToCanvas(Vec2 window) const;
  // False on the letterbox bars and outside the window.
  bool ContainsWindowPoint(Vec2 window) const;
  // Where the scene draws, in canvas units: the canvas, and below it the room a taller window
  // adds (y below 0).
  RectF CanvasArea() const;
  // The whole window in canvas units: the canvas and the bars beside it (x or y below 0, or
  // past the canvas's width or height, on a window of another shape).
  RectF WindowInCanvas() const;

 private:
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  Vec2 canvasSize_{};
  float scale_ = 1;
  Vec2 topLeft_{};
};

}  // namespace platform
