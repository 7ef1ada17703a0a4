#include "platform/sdl/SdlAudio.h"

#include <span>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace {
constexpr int kPreferredRate = 44100;
constexpr Uint16 kBufferFrames = 512;  // about 12 ms: a landing thud must not lag the brick
}  // namespace

SdlAudio::~SdlAudio() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(Log& log) {
  if (device_) return true;
  if (!subsystemStarted_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Error(std::string("Audio : ") + SDL_GetError());
    return false;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{}, obtained{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::Fill;
  wanted.userdata = this;
  // Any rate the device likes: the mixer resamples anyway. SDL converts format and channels.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    log.Error(std::string("Audio : ") + SDL_GetError());
    return false;
  }
  mixer_ = SoundMixer(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
  log.Info("Audio : " + std::string(SDL_GetCurrentAudioDriver()) + " " + std::to_string(obtained.freq) + " Hz");
  return true;
}

void SdlAudio::Play(const std::shared_ptr<const SoundClip>& clip, float pitch) {
  Audio::Play(clip, pitch);
  if (!device_ || !clip) return;
  std::lock_guard lock(pendingMutex_);
  pending_.push_back({clip, pitch});
}

void SdlAudio::TakePending() {
  {
    // Never wait here: a busy queue is read on the next callback, a few ms later.
    std::unique_lock lock(pendingMutex_, std::try_to_lock);
    if (!lock.owns_lock() || pending_.empty()) return;
    taken_.swap(pending_);
  }
  for (Pending& play : taken_) mixer_.Start(std::move(play.clip), play.pitch);
  taken_.clear();
}

void SDLCALL SdlAudio::Fill(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio.TakePending();
  audio.mixer_.Mix(std::span(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float)));
}

}  // namespace platform
