/*
 * Arithmetic on brick numbers that works in 64 bits where 32 could overflow, then holds the result
 * to its limit.
 */
#include "rules/Numbers.h"

#include <algorithm>
#include <limits>

namespace tumblor::rules {

bool IsBrickNumber(std::int64_t number) {
  // A power of two has one bit set, so taking 1 away leaves no common bit: 8 & 7 is 0, 12 & 11 is
  // 8.
  return number >= 2 && number <= kLargestBrick && (number & (number - 1)) == 0;
}

std::int32_t ClosestPowerOfTwo(std::int32_t n) {
  if (n <= 1) return 1;
  std::int64_t lower = 1;
  while (lower * 2 <= n) lower *= 2;
  std::int64_t upper = lower * 2;
  // For 5 the distances are 1 and 3, giving 4; for 6 both are 2, giving 8.
  return static_cast<std::int32_t>(n - lower < upper - n ? lower : std::min<std::int64_t>(upper, kLargestBrick));
}

std::int32_t TimesHeld(std::int32_t number, std::int32_t factor) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{number} * factor, kLargestBrick));
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

int Exponent(std::int32_t number) {
  // Without this test the loop might never meet the number.
  if (!IsBrickNumber(number)) return 0;
  int exponent = 0;
  while ((std::int32_t{1} << exponent) != number) ++exponent;
  return exponent;
}

}  // namespace tumblor::rules
