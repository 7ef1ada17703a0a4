/*
 * Does the arithmetic of brick numbers; ColorIndex needs a positive number, as it takes a
 * logarithm.
 */
#include "game/BrickNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/NumberedBrick.h"

namespace tumblor {

int BrickNumber::ColorIndex(int number) {
  return static_cast<int>(std::lround(std::log2(static_cast<float>(number)) - 1.0f));
}

int BrickNumber::ClosestPowerOfTwo(int n) {
  if (n <= 1) return 1;
  int lower = 1;
  while (lower * 2 <= n) lower *= 2;
  int upper = lower * 2;
  // For 6 the candidates 4 and 8 are equally far, and the strict comparison picks 8.
  return n - lower < upper - n ? lower : upper;
}

int BrickNumber::Times(int number, int factor) {
  // Multiplied in 64 bits, so the cap applies before narrowing.
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{number} * factor, kLargest));
}

void BrickNumber::Set(NumberedBrick& brick, int number) {
  brick.SetNumber(number);
  brick.SetColorIndex(ColorIndex(number));
}

}  // namespace tumblor
