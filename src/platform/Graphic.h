#pragma once
// Something drawn on the canvas: the base of images and texts. A graphic is also what the
// pointer hits: an element takes pointer notifications only through an active graphic whose
// `raycastTarget` is on, whatever its alpha (a clear image makes an invisible touch area).
#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Math.h"

namespace platform {

// Where a graphic is drawn, worked out once per element by the draw list builder.
struct DrawPlacement {
  Affine toWorld;   // local space, with the animation overlays, -> canvas
  RectF rect;       // the element's own rectangle in local space
  float alpha = 1;  // the animation fade of the element and its ancestors
  bool resizing = false;  // an animation is scaling the element or an ancestor right now
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Brightness factor applied when drawing, for passing feedback (a held button) that must
  // not overwrite `color`, which belongs to the game.
  float shade = 1;
  // Drawn over the letterbox bars too, for what lies beyond the canvas in a window of another
  // shape (a banner docked at the window's foot); everything else is held to the canvas.
  bool overBars = false;

  // Appends what this graphic shows now, if anything.
  virtual void AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const = 0;
  // The colour as drawn: shaded, and faded by `alpha`, the animation overlays' fade.
  Color DrawnColor(float alpha) const;
  bool IsHitBy(Vec2 world) const;
  const Graphic* AsGraphic() const final { return this; }

 protected:
  // Appends a command with the fields every graphic fills, or nothing (nullptr) when the
  // graphic is fully faded: the painter would skip it anyway, and the list stays small.
  DrawCommand* AppendBaseCommand(DrawList& list, const DrawPlacement& placement, DrawCommand::Kind kind) const;
};

}  // namespace platform
