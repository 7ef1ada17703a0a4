#pragma once
// Context options that read the game's own asset folder, for tests that need its templates,
// fonts and data files.
#include "platform/Context.h"

namespace tumblor::testing {

inline platform::Context::Options ShippedAssets() {
  platform::Context::Options options;
  options.assetDir = TUMBLOR_ASSET_DIR;
  return options;
}

}  // namespace tumblor::testing
