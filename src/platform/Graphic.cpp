#include "platform/Graphic.h"

#include "platform/RectTransform.h"

namespace platform {

Color Graphic::DrawnColor() const {
  return {color.r * shade, color.g * shade, color.b * shade, color.a * Rect().VisualAlpha()};
}

bool Graphic::IsHitBy(Vec2 world) const {
  return raycastTarget && IsActiveAndEnabled() && Rect().ContainsWorldPoint(world);
}

DrawCommand* Graphic::AppendBaseCommand(DrawList& list, DrawCommand::Kind kind) const {
  Color drawn = DrawnColor();
  if (drawn.a <= 0) return nullptr;
  DrawCommand& command = list.commands.emplace_back();
  command.kind = kind;
  command.transform = Rect().VisualToWorld();
  command.rect = Rect().LocalRect();
  command.color = drawn;
  return &command;
}

}  // namespace platform
