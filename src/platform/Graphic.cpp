/*
 * Turns a graphic's colour and placement into the start of a draw command, which a concrete
 * graphic then completes, and answers whether a point hits it.
 */
#include "platform/Graphic.h"

#include "platform/RectTransform.h"

namespace platform {

Color Graphic::DrawnColor(float alpha) const {
  return {color.r * shade, color.g * shade, color.b * shade, color.a * alpha};
}

bool Graphic::IsHitBy(Vec2 world) const {
  return raycastTarget && IsActiveAndEnabled() && Rect().ContainsWorldPoint(world);
}

DrawCommand* Graphic::AppendBaseCommand(DrawList& list, const DrawPlacement& placement, DrawCommand::Kind kind) const {
  Color drawn = DrawnColor(placement.alpha);
  // Tested on the product, so a clear colour under no fade (0 × 1) is skipped too.
  if (drawn.a <= 0) return nullptr;
  DrawCommand& command = list.commands.emplace_back();
  command.kind = kind;
  command.transform = placement.toWorld;
  command.rect = placement.rect;
  command.color = drawn;
  command.resizing = placement.resizing;
  command.overBars = overBars;
  return &command;
}

}  // namespace platform
