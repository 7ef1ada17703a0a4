#pragma once
// The bricks of one game: a stream of its own, seeded once when the game starts, so that the
// same seed always deals the same bricks whatever else the run draws (sounds, coins, the
// wheel). The generator and its mapping to bricks are written out here, not taken from a
// standard library's distributions, whose output differs between libraries: every build deals
// the same sequence.
#include <cstdint>

namespace tumblor::rules {

class BrickStream {
 public:
  explicit BrickStream(std::uint64_t seed = 0, std::uint64_t drawn = 0) : seed_(seed), drawn_(drawn) {}

  // 2, 4, 8 or 16, each with probability 1/4.
  std::int32_t Next();

  std::uint64_t Seed() const { return seed_; }
  // How many bricks were dealt: with the seed, where the stream stands.
  std::uint64_t Drawn() const { return drawn_; }

 private:
  std::uint64_t seed_;
  std::uint64_t drawn_;
};

}  // namespace tumblor::rules
