#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace {
constexpr int kPreferredRate = 44100;
constexpr Uint16 kBufferFrames = 512;  // about 12 ms: a landing thud must not lag the brick

double Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }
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
  log_ = &log;
  if (!OpenDevice()) {
    log_ = nullptr;
    return false;
  }
  log.Info("Audio : " + std::string(SDL_GetCurrentAudioDriver()) + " " + std::to_string(mixer_.OutputRate()) + " Hz");
  return true;
}

bool SdlAudio::OpenDevice() {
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
    log_->Error(std::string("Audio : ") + SDL_GetError());
    return false;
  }
  // The device thread is not running yet: the mixer and the queue are still ours.
  mixer_ = SoundMixer(obtained.freq);
  taken_.clear();
  quietFrom_ = Now();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Play(const std::shared_ptr<const SoundClip>& clip, float pitch) {
  Audio::Play(clip, pitch);
  if (!log_ || !clip || !(pitch > 0) || clip->sampleRate <= 0) return;
  if (!device_ && !OpenDevice()) return;
  quietFrom_ = std::max(quietFrom_, Now() + static_cast<double>(clip->samples.size()) / clip->sampleRate / pitch);
  std::lock_guard lock(pendingMutex_);
  pending_.push_back({clip, pitch});
}

double SdlAudio::SecondsToRest() const {
  if (!device_) return std::numeric_limits<double>::infinity();
  return std::max(0.0, quietFrom_ + quietSecondsBeforeRest_ - Now());
}

void SdlAudio::RestIfQuiet() {
  if (!device_ || SecondsToRest() > 0) return;
  // Closing waits for the device thread to end, after which nothing else reads the queue.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  std::lock_guard lock(pendingMutex_);
  pending_.clear();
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
