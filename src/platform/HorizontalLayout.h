#pragma once
// Lines up the active children of its element in one row, centred, `spacing` apart between
// their centres; hidden children take no place. Children are placed from the element's left
// edge (anchored there, pivot at their centre). Runs every frame, so a child shown or hidden
// during a frame is in place when that frame is drawn.
#include "platform/Component.h"

namespace platform {

class HorizontalLayout : public Component {
 public:
  float spacing = 200;

  void Update() override;
};

}  // namespace platform
