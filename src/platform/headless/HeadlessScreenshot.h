#pragma once
// A picture of the scene as it stands, without a display: the draw list painted by the
// software renderer onto a memory surface and written as PNG. Uses no SDL subsystem, so it
// works with no window system at all.
#include <filesystem>

#include "platform/Context.h"

namespace platform {

class HeadlessScreenshot {
 public:
  // False, with one error line in the log, when the picture cannot be made or written.
  static bool Save(Context& ctx, const std::filesystem::path& file, int width, int height);
  // At the size of the run's window (Context::Window), the one its layout was made for.
  static bool Save(Context& ctx, const std::filesystem::path& file);
};

}  // namespace platform
