/*
 * Start turns a clip and pitch into a voice with a fixed step; Mix then clears the output, adds
 * each voice through MixVoice and drops those that report their end.
 */
#include "platform/sdl/SoundMixer.h"

#include <algorithm>

namespace platform {

void SoundMixer::Start(std::shared_ptr<const SoundClip> clip, float pitch) {
  // Written as a negated comparison so that a NaN pitch is refused too.
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || !(pitch > 0)) return;
  // A 22050 Hz clip at pitch 1 into 44100 Hz output steps 0.5.
  double step = static_cast<double>(pitch) * clip->sampleRate / outputRate_;
  voices_.push_back({std::move(clip), 0.0, step});
}

bool SoundMixer::MixVoice(Voice& voice, std::span<float> out) {
  const std::vector<float>& samples = voice.clip->samples;
  const double end = static_cast<double>(samples.size());
  for (float& frame : out) {
    if (voice.position >= end) return false;
    size_t index = static_cast<size_t>(voice.position);
    float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // The last sample ramps towards silence instead of reading past the clip.
    float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
    frame += samples[index] + (next - samples[index]) * fraction;
    voice.position += voice.step;
  }
  return voice.position < end;
}

void SoundMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  std::erase_if(voices_, [out](Voice& voice) { return !MixVoice(voice, out); });
  for (float& frame : out) frame = std::clamp(frame, -1.0f, 1.0f);
}

}  // namespace platform
