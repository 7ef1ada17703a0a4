#pragma once
// One named state of an animation state machine: the clip it plays and its behaviours.
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/StateBehaviour.h"

namespace platform {

struct AnimatorState {
  std::string name{};
  AnimationClip clip{};
  std::vector<std::shared_ptr<StateBehaviour>> behaviours{};
};

}  // namespace platform
