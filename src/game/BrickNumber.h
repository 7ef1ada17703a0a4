#pragma once
// The numbers that bricks of the main mode carry, and the colour each number is drawn in.
namespace tumblor {

class NumberedBrick;

class BrickNumber {
 public:
  BrickNumber() = delete;

  // log2(number) - 1 in single precision, to the nearest integer: 2 -> 0, 4 -> 1, 16384 -> 13.
  static int ColorIndex(int number);
  // The power of two closest to `n`; midway (3, 6, 12, ...) takes the larger.
  static int ClosestPowerOfTwo(int n);
  // Gives `brick` the number and, right after it, that number's colour index.
  static void Set(NumberedBrick& brick, int number);
};

}  // namespace tumblor
