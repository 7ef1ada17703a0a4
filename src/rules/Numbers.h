#pragma once
// Arithmetic of brick numbers, shared by the rules and the bricks that show them.
#include <cstdint>

namespace tumblor::rules {

// The largest number a brick can carry: the largest power of two in 32 bits.
constexpr std::int32_t kLargestBrick = std::int32_t{1} << 30;

// A power of two from 2 up to kLargestBrick.
bool IsBrickNumber(std::int64_t number);
// The power of two closest to `n`; midway (3, 6, 12, ...) takes the larger.
std::int32_t ClosestPowerOfTwo(std::int32_t n);
// `number` x `factor`, held at kLargestBrick: a brick stops doubling there instead of overflowing.
std::int32_t TimesHeld(std::int32_t number, std::int32_t factor);
// a + b, held at the int32 limits: a score never wraps round.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
// log2 of a brick number (2 -> 1), 0 for anything else.
int Exponent(std::int32_t number);

}  // namespace tumblor::rules
