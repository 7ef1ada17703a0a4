#pragma once
// The game's sound effects, synthesised on first use: short blips need no sound files.
#include <memory>

#include "platform/Audio.h"

namespace tumblor {

class SoundEffects {
 public:
  static std::shared_ptr<const platform::SoundClip> Click();
  static std::shared_ptr<const platform::SoundClip> Landing();
  static std::shared_ptr<const platform::SoundClip> Merge();
};

}  // namespace tumblor
