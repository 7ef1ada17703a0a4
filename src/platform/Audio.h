#pragma once
// Sound output: mono clips played at a pitch (a pitch of 2 plays twice as fast, an octave up).
#include <cstdint>
#include <deque>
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
  // Only the last few thousand plays are kept, so that a long run does not grow.
  static constexpr std::size_t kKeptPlays = 4000;

  virtual void Play(const std::shared_ptr<const SoundClip>& clip, float pitch) {
    played_.push_back({clip ? clip->name : "", pitch});
    if (played_.size() > kKeptPlays) played_.pop_front();
    ++playCount_;
  }
  // The last kKeptPlays plays, oldest first.
  const std::deque<Played>& PlayedSounds() const { return played_; }
  // Every play of the run.
  std::int64_t PlayCount() const { return playCount_; }

 private:
  std::deque<Played> played_;
  std::int64_t playCount_ = 0;
};

}  // namespace platform
