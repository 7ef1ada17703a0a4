#pragma once
// The game's icon as a draw list: a corner of the board in the first theme's colours, three
// bricks on the floor, one on them and one falling in. It fills the canvas's central square
// (the full width, centred in the height), so SquarePicture can paint it at any size.
#include "platform/DrawList.h"

namespace tumblor {

class AppIcon {
 public:
  static platform::DrawList Build();
};

}  // namespace tumblor
