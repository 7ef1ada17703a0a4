#pragma once
// Seedable random numbers.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // An integer in [min, max); min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
  }
  // A float in [0, 1].
  float Value() { return static_cast<float>(Next() % 16777217u) / 16777216.0f; }
  // A float in [min, max], both ends included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // 64 random bits.
  std::uint64_t Bits() { return Next(); }

 private:
  std::uint64_t Next() { return (static_cast<std::uint64_t>(engine_()) << 32) | engine_(); }
  std::mt19937 engine_;
};

}  // namespace platform
