/*
 * Draws many numbers from the generator and judges them by counts, extremes and averages, then
 * compares whole sequences by seed. The statistical tests use fixed seeds, so their tolerances
 * either hold on each run or fail on each run.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using namespace platform;

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  struct Case {
    int min, max;
  };
  Random random(11);
  // The last two pairs sit at the ends of int, where computing a bound beyond them would overflow.
  for (auto [min, max] : {Case{0, 1}, Case{0, 5}, Case{-3, 3}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    std::map<int, int> seen;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) ++seen[random.Range(min, max)];
    ASSERT_EQ(seen.size(), static_cast<size_t>(static_cast<long long>(max) - min)) << min << ".." << max;
    EXPECT_EQ(seen.begin()->first, min);
    EXPECT_EQ(seen.rbegin()->first, max - 1);
    // With {0, 5} there are 5 values, so each should come up about 1200 times, give or take 240.
    int fair = kDraws / static_cast<int>(seen.size());
    for (auto [value, count] : seen) EXPECT_NEAR(count, fair, fair / 5) << value;
  }
}

TEST(Random, TheWholeIntegerRangeReachesBothSigns) {
  Random random(3);
  int negative = 0;
  // The width of this range, 2^32 - 1, does not fit an int, so a generator that computed it in int
  // would go wrong here.
  for (int i = 0; i < 1000; ++i) negative += random.Range(INT_MIN, INT_MAX) < 0;
  EXPECT_NEAR(negative, 500, 80);
}

TEST(Random, AnEmptyRangeGivesItsMinimum) {
  Random random;
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, -4), 4);
}

TEST(Random, ValueStaysWithinZeroAndOne) {
  Random random(5);
  double sum = 0;
  float low = 1, high = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    low = std::min(low, value);
    high = std::max(high, value);
    sum += value;
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [](Random& random) {
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(random.Range(0, 1000000));
    return values;
  };
  Random first(42), second(42), other(43);
  auto sequence = draw(first);
  EXPECT_EQ(draw(second), sequence);
  EXPECT_NE(draw(other), sequence);
  first.Seed(42);  // reseeding a used generator starts over
  EXPECT_EQ(draw(first), sequence);
}
