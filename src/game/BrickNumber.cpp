/*
 * Maps brick numbers to colour indexes and puts both on a brick together, leaving the power-of-two
 * arithmetic to the rules so that game and rules cannot differ on it.
 */
#include "game/BrickNumber.h"

#include <cmath>

#include "game/NumberedBrick.h"
#include "rules/Numbers.h"

namespace tumblor {

int BrickNumber::ColorIndex(int number) {
  return static_cast<int>(std::lround(std::log2(static_cast<float>(number)) - 1.0f));
}

int BrickNumber::ClosestPowerOfTwo(int n) { return rules::ClosestPowerOfTwo(n); }

int BrickNumber::Times(int number, int factor) { return rules::TimesHeld(number, factor); }

void BrickNumber::Set(NumberedBrick& brick, int number, int (*colorIndex)(int)) {
  brick.SetNumber(number);
  brick.SetColorIndex(colorIndex(number));
}

}  // namespace tumblor
