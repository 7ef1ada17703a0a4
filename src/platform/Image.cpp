#include "platform/Image.h"

#include <algorithm>

#include "platform/Context.h"

namespace platform {

namespace {
Sprite PlainRectangle() {
  Sprite plain;
  plain.shape = SpriteShape::Rect;
  return plain;
}

// An edge this close to the canvas's counts as on it: layout arithmetic leaves a few
// thousandths.
constexpr float kOnEdge = 0.5f;

// The command, if upright, redrawn in canvas space with each edge that lies on the canvas's
// moved out to the window's.
void ReachWindowEdges(DrawCommand& command, const Viewport& viewport) {
  const RectF window = viewport.WindowInCanvas();
  const Vec2 canvas = viewport.CanvasSize();
  command.overBars = true;
  const Affine& t = command.transform;
  if (t.b != 0 || t.c != 0) return;
  const Vec2 a = t.Apply(command.rect.Min()), b = t.Apply(command.rect.Min() + command.rect.Size());
  float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
  if (left <= kOnEdge) left = std::min(left, window.x);
  if (bottom <= kOnEdge) bottom = std::min(bottom, window.y);
  if (right >= canvas.x - kOnEdge) right = std::max(right, window.x + window.width);
  if (top >= canvas.y - kOnEdge) top = std::max(top, window.y + window.height);
  command.transform = Affine{};
  command.rect = {left, bottom, right - left, top - bottom};
}
}  // namespace

void Image::AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const {
  DrawCommand* command = AppendBaseCommand(list, placement, DrawCommand::Kind::Shape);
  if (!command) return;
  command->sprite = sprite ? *sprite : PlainRectangle();
  if (reachesWindowEdges) ReachWindowEdges(*command, Ctx().Window());
}

}  // namespace platform
