#pragma once
// A filled shape: its sprite, or a plain rectangle when there is none.
#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace platform {

class Image : public Graphic {
 public:
  SpritePtr sprite;

  void AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const override;
};

}  // namespace platform
