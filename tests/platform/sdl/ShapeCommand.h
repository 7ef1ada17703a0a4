#pragma once
// A shape draw command for the painter tests: `corner` as a share of the shorter side.
#include "platform/DrawList.h"

namespace tumblor::testing {

inline platform::DrawCommand ShapeCommand(platform::SpriteShape shape, platform::RectF rect, platform::Color color,
                                          float corner = 0.2f, platform::Affine transform = {}) {
  platform::DrawCommand command;
  command.kind = platform::DrawCommand::Kind::Shape;
  command.transform = transform;
  command.rect = rect;
  command.color = color;
  command.sprite.shape = shape;
  command.sprite.cornerRadius = corner;
  return command;
}

}  // namespace tumblor::testing
