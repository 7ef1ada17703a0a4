#pragma once
// The numbers that bricks of the main mode carry, and the colour each number is drawn in.
#include "rules/Numbers.h"

namespace tumblor {

class NumberedBrick;

class BrickNumber {
 public:
  BrickNumber() = delete;

  // log2(number) - 1 in single precision, to the nearest integer: 2 -> 0, 4 -> 1, 16384 -> 13.
  static int ColorIndex(int number);
  // The largest number a brick can carry: the largest power of two in 32 bits.
  static constexpr int kLargest = rules::kLargestBrick;

  // The power of two closest to `n`; midway (3, 6, 12, ...) takes the larger.
  static int ClosestPowerOfTwo(int n);
  // `number` x `factor`, held at kLargest: a brick stops doubling there instead of overflowing.
  static int Times(int number, int factor);
  // Gives `brick` the number and, right after it, that number's colour index, by ColorIndex or
  // by a mode's own mapping (the path-move mode's palette is one step further on: 2 -> 1).
  static void Set(NumberedBrick& brick, int number, int (*colorIndex)(int) = ColorIndex);
};

}  // namespace tumblor
