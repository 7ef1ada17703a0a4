#pragma once
// The texts of the frame as it stands that run out of their boxes even at the smallest size
// they may be shrunk to (TextFit::kFloor), measured by the renderer's own text layout
// (TextRaster, with the game's fonts) at the layout's reference scale: each as one line for
// the player-facing check that nothing clips in any language.
#include <string>
#include <vector>

#include "platform/Context.h"

namespace platform {

class TextOverflow {
 public:
  static std::vector<std::string> Find(Context& ctx);
};

}  // namespace platform
