#include "ui/SoundEffects.h"

#include <cmath>

namespace tumblor {

namespace {
constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

struct Tone {
  float startHz, endHz;  // the pitch glides from start to end
  float seconds;
  float volume;
  float decay;  // how fast the blip fades, per second
};

std::shared_ptr<const platform::SoundClip> Synthesise(const char* name, std::initializer_list<Tone> tones) {
  auto clip = std::make_shared<platform::SoundClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  // Sized once: grown by doubling, the buffer would keep up to twice the samples it holds.
  size_t total = 0;
  for (const Tone& tone : tones) total += static_cast<size_t>(tone.seconds * kRate);
  clip->samples.reserve(total);
  for (const Tone& tone : tones) {
    int count = static_cast<int>(tone.seconds * kRate);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / kRate;
      float hz = tone.startHz + (tone.endHz - tone.startHz) * (t / tone.seconds);
      phase += kTau * hz / kRate;
      // Ramps in and out over a few milliseconds: a tone that starts or stops at full level
      // clicks, also where one tone of a clip hands over to the next.
      float ramp = std::fmin(1.0f, std::fmin(t, tone.seconds - t) * 400.0f);
      clip->samples.push_back(tone.volume * ramp * std::exp(-tone.decay * t) * std::sin(phase));
    }
  }
  return clip;
}
}  // namespace

std::shared_ptr<const platform::SoundClip> SoundEffects::Click() {
  static auto clip = Synthesise("click", {{1400, 1100, 0.04f, 0.35f, 60}});
  return clip;
}

std::shared_ptr<const platform::SoundClip> SoundEffects::Landing() {
  static auto clip = Synthesise("landing", {{260, 120, 0.12f, 0.6f, 28}});
  return clip;
}

std::shared_ptr<const platform::SoundClip> SoundEffects::Merge() {
  static auto clip = Synthesise("merge", {{523, 540, 0.07f, 0.4f, 14}, {784, 800, 0.14f, 0.4f, 16}});
  return clip;
}

}  // namespace tumblor
