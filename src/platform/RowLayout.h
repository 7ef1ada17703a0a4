#pragma once
// Lays out the active children of its element in one row, centred, each at its own width
// plus `spacing` apart, vertically centred. Runs every frame, so children added, removed or
// resized later find their place before the next draw.
#include "platform/Component.h"

namespace platform {

class RowLayout : public Component {
 public:
  float spacing = 0;

  void Arrange();
  void OnEnable() override { Arrange(); }
  void Update() override { Arrange(); }
};

}  // namespace platform
