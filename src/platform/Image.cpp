/*
 * Adds the sprite, or a plain rectangle, to the command the graphic base starts; a fully faded
 * image adds nothing.
 */
#include "platform/Image.h"

namespace platform {

namespace {
Sprite PlainRectangle() {
  Sprite plain;
  plain.shape = SpriteShape::Rect;
  return plain;
}
}  // namespace

void Image::AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const {
  DrawCommand* command = AppendBaseCommand(list, placement, DrawCommand::Kind::Shape);
  if (!command) return;
  command->sprite = sprite ? *sprite : PlainRectangle();
}

}  // namespace platform
