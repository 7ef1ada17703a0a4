#pragma once
// Sound output: mono clips played at a pitch (a pitch of 2 plays twice as fast, an octave up).
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1 to 1
};

class Audio {
 public:
  struct Played {
    std::string clip;
    float pitch;
  };
  virtual ~Audio() = default;
  virtual void Play(const std::shared_ptr<const SoundClip>& clip, float pitch) {
    played_.push_back({clip ? clip->name : "", pitch});
  }
  const std::vector<Played>& PlayedSounds() const { return played_; }

 private:
  std::vector<Played> played_;
};

}  // namespace platform
