/*
 * Drives RateLimiter with made-up time points instead of sleeping, so waits and refills can be
 * compared exactly.
 */
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

using tumblor::server::RateLimiter;
using namespace std::chrono_literals;

TEST(RateLimiter, AMinutesAllowanceAtOnceThenOneAsEachRefills) {
  RateLimiter limiter;
  const auto start = RateLimiter::Clock::now();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(limiter.Take("games:1", 10, start), 0) << i;
  EXPECT_EQ(limiter.Take("games:1", 10, start), 6) << "one token comes back every 6 s";
  EXPECT_EQ(limiter.Take("games:2", 10, start), 0) << "keys are apart";
  // After 3 s half a token is back and 3 s remain. The refused calls cost nothing, or the call at
  // 6 s would still be refused.
  EXPECT_EQ(limiter.Take("games:1", 10, start + 3s), 3);
  EXPECT_EQ(limiter.Take("games:1", 10, start + 6s), 0);
  EXPECT_GT(limiter.Take("games:1", 10, start + 6s), 0);
  // Ten minutes would earn 100 tokens, but the allowance is capped at 10.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(limiter.Take("games:1", 10, start + 10min), 0) << "refilled to the brim";
  EXPECT_GT(limiter.Take("games:1", 10, start + 10min), 0) << "and no further";
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(limiter.Take("free", 0, start), 0) << "0 is no limit";
}
