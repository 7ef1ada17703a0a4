#pragma once
// Sound through an SDL audio device. Play() still records every play (the base class) and
// hands the clip to the device's thread through a short queue: the game thread never waits
// on the device, and the device thread only takes new voices when the queue is free.
// With no working audio (no device, no driver) plays are recorded and nothing sounds.
//
// An open device costs a thread that wakes for every buffer, silent or not. So after a quiet
// spell the device rests (is closed) and the next play opens it again; the frame loop asks
// SecondsToRest so it wakes to close it.
#include <SDL.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/SoundMixer.h"

namespace platform {

class Log;

class SdlAudio final : public Audio {
 public:
  // Quiet seconds after the last sound ends before the device rests.
  explicit SdlAudio(double quietSecondsBeforeRest = 10) : quietSecondsBeforeRest_(quietSecondsBeforeRest) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default output device and starts it. False (with a log line) when SDL audio
  // cannot start; the game then runs silent. Opening twice keeps the first device.
  bool Open(Log& log);
  bool HasDevice() const { return device_ != 0; }
  // Seconds until the device may rest (infinite while it is closed), and resting it once due.
  double SecondsToRest() const;
  void RestIfQuiet();

  void Play(const std::shared_ptr<const SoundClip>& clip, float pitch) override;

 private:
  struct Pending {
    std::shared_ptr<const SoundClip> clip;
    float pitch;
  };
  static void SDLCALL Fill(void* self, Uint8* stream, int length);
  bool OpenDevice();
  void TakePending();

  double quietSecondsBeforeRest_;
  Log* log_ = nullptr;  // set by a successful Open: only then does a play wake a rested device
  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
  double quietFrom_ = 0;  // when the last sound queued ends, in seconds of SDL's clock
  std::mutex pendingMutex_;
  std::vector<Pending> pending_;
  std::vector<Pending> taken_;  // device thread only
  SoundMixer mixer_;            // device thread only, once the device runs
};

}  // namespace platform
