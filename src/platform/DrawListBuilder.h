#pragma once
// Turns the scene into the frame's draw list. Runs every frame (the frame loop compares the
// result with the last list to decide whether to repaint), so it only reads the scene.
#include "platform/DrawList.h"

namespace platform {

class Context;

// Depth first in sibling order, skipping inactive objects (but for those still fading out,
// FadeOut); every active graphic adds its commands in component order. The clear colour is the camera's background; the keyboard's focus ring comes last, over everything. Each element's
// placement is worked out once, from its parent's, so the walk is linear in the scene's size.
DrawList BuildDrawList(Context& ctx);
// The same into `list`, whose storage is reused: the frame loop's way, with no fresh vector.
void BuildDrawList(Context& ctx, DrawList& list);

}  // namespace platform
