#pragma once
// Turns the scene into the frame's draw list. Runs every frame (the frame loop compares the
// result with the last list to decide whether to repaint), so it only reads the scene.
#include "platform/DrawList.h"

namespace platform {

class Context;

// Depth first in sibling order, skipping inactive objects; every active graphic adds its
// commands in component order. The clear colour is the camera's background.
DrawList BuildDrawList(Context& ctx);

}  // namespace platform
