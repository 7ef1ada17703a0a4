#include "game/PlayArea.h"

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace tumblor {

// A scene holds one play area at a time; a replaced one reads as gone from the moment it is
// destroyed.
PlayArea* PlayArea::Find(platform::Context& ctx) { return ctx.SceneRoot().GetComponentInChildren<PlayArea>(); }

}  // namespace tumblor
