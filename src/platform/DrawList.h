#pragma once
// What one frame shows, as plain data: shapes and texts in drawing order, in canvas units.
// The frame loop builds it from the scene and repaints only when it differs from the last.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace platform {

class GameObject;

enum class TextAlign { Left, Center, Right };

struct DrawCommand {
  enum class Kind { Shape, Text };
  Kind kind = Kind::Shape;
  Affine transform;  // element local space -> canvas
  RectF rect;        // in local space
  Color color;       // alpha already multiplied by the animation overlay
  Sprite sprite;     // Shape: the shape to fill
  std::string text;  // Text: what to write
  float fontSize = 0;
  TextAlign align = TextAlign::Center;
  bool bold = true;  // Text: heavy weight
  // An animation is scaling it and its size changes from frame to frame: a painter may draw it
  // from a picture of a nearby size, as long as it draws it exactly once it stands still.
  bool resizing = false;
  // Drawn over the letterbox bars as well; every other command is clipped to the canvas.
  bool overBars = false;

  // Spelled out because Affine has no equality of its own; keep it in step with the fields.
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  Color clearColor{0, 0, 0, 1};
  std::vector<DrawCommand> commands;
  bool operator==(const DrawList&) const = default;
};

}  // namespace platform
