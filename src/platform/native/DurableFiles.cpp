/*
 * Flush does nothing in the native build; calling it has no effect.
 */
#include "platform/DurableFiles.h"

namespace platform {

void DurableFiles::Flush() {}

}  // namespace platform
