#include "rules/BrickStream.h"

namespace tumblor::rules {

// A counter-based generator (the SplitMix64 finaliser over seed + n * golden gamma): the n-th
// brick depends on the seed and n alone, so a resumed game needs only the count to go on.
std::int32_t BrickStream::Next() {
  std::uint64_t z = seed_ + (++drawn_) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top two bits pick the exponent 1..4 exactly uniformly.
  return std::int32_t{2} << (z >> 62);
}

}  // namespace tumblor::rules
