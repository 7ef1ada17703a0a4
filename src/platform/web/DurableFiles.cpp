#include "platform/DurableFiles.h"

#include <emscripten.h>

namespace platform {

// The page's script (web/pre.js) mounts the store and does the copying.
void DurableFiles::Flush() {
  EM_ASM({
    if (Module.tumblorSyncFiles) Module.tumblorSyncFiles();
  });
}

}  // namespace platform
