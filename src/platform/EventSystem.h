#pragma once
// PLACEHOLDER: pointer dispatch is being written.
#include <vector>

#include "platform/Input.h"

namespace platform {
class Context;
class EventSystem {
 public:
  void Process(Context&, const std::vector<RawPointer>&) {}
};
}  // namespace platform
