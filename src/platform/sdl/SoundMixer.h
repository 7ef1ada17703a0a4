#pragma once
// Mixes any number of playing mono clips into one mono stream. A voice steps through its
// clip at pitch x (clip rate / output rate) samples per output frame, reading between samples
// by linear interpolation, so pitch 2 lasts half as long and sounds an octave up.
// Not thread-safe: the audio device's thread owns it once the device runs.
#include <memory>
#include <span>
#include <vector>

#include "platform/Audio.h"

namespace platform {

class SoundMixer {
 public:
  explicit SoundMixer(int outputRate = 44100) : outputRate_(outputRate) {}

  // Empty clips and pitches of zero or less make no voice.
  void Start(std::shared_ptr<const SoundClip> clip, float pitch);
  // Writes the sum of every voice into `out`, clipped to -1..1; finished voices leave.
  void Mix(std::span<float> out);
  size_t Playing() const { return voices_.size(); }
  int OutputRate() const { return outputRate_; }

 private:
  struct Voice {
    std::shared_ptr<const SoundClip> clip;
    double position;  // in clip samples
    double step;
  };
  // Adds the voice into `out`; false once it has played to its end.
  static bool MixVoice(Voice& voice, std::span<float> out);

  int outputRate_;
  std::vector<Voice> voices_;
};

}  // namespace platform
