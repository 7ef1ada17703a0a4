#pragma once
// Something drawn on the canvas: the base of images and texts. A graphic is also what the
// pointer hits: an element takes pointer notifications only through an active graphic whose
// `raycastTarget` is on, whatever its alpha (a clear image makes an invisible touch area).
#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Math.h"

namespace platform {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Brightness factor applied when drawing, for passing feedback (a held button) that must
  // not overwrite `color`, which belongs to the game.
  float shade = 1;

  // Appends what this graphic shows now, if anything.
  virtual void AppendDrawCommands(DrawList& list) const = 0;
  // The colour as drawn: shaded, and faded by the animation overlay of the element and its ancestors.
  Color DrawnColor() const;
  bool IsHitBy(Vec2 world) const;

 protected:
  // Appends a command with the fields every graphic fills, or nothing (nullptr) when the
  // graphic is fully faded: the painter would skip it anyway, and the list stays small.
  DrawCommand* AppendBaseCommand(DrawList& list, DrawCommand::Kind kind) const;
};

}  // namespace platform
