#pragma once
// One sound effect, played at a random pitch while the game's sound switch is on.
#include <memory>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace tumblor {

class PlaySfx : public platform::Component {
 public:
  // The clip, asked for on every play: its sound is made on the first, so that a scene's
  // effects cost nothing before they are heard.
  using Source = std::shared_ptr<const platform::SoundClip> (*)();
  Source source = nullptr;
  float minPitch = 1;
  float maxPitch = 1;
  bool playOnAwake = true;
  float pitch = 1;  // the pitch of the last play

  void Play();
  void OnEnable() override;
};

}  // namespace tumblor
