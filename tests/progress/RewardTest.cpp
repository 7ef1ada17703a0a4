/*
 * Pays a reward with one part set onto a balance near the std::int32_t limits and checks where it
 * stops. Coins live in the UserProgress record and the other two under a StoredKey, so each kind
 * says where to write and read. One Context serves every combination, so the balance is set afresh
 * before each payment.
 */
#include "progress/Reward.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Context.h"
#include "progress/StoredKeys.h"
#include "progress/UserProgress.h"

using namespace tumblor;

TEST(Reward, EachPartStopsAtThe32BitLimitsInsteadOfWrappingRound) {
  using Limits = std::numeric_limits<std::int32_t>;
  struct Kind {
    const char* name;
    Reward (*of)(std::int32_t);
    const StoredKey* stock;  // null for coins; a stock below zero reads as none
  };
  const Kind kinds[] = {{"coins", [](std::int32_t n) { return Reward{.coins = n}; }, nullptr},
                        {"hammers", [](std::int32_t n) { return Reward{.hammers = n}; }, &StoredKeys::HammerPower},
                        {"swaps", [](std::int32_t n) { return Reward{.swaps = n}; }, &StoredKeys::SettingPower}};
  struct Amount {
    std::int32_t balance, num, after;
  };
  // The first row would reach 2147483692, 45 past the top, so it stops at 2147483647. The last row
  // is the plain sum.
  const Amount amounts[] = {{Limits::max() - 10, 55, Limits::max()},
                            {Limits::max(), Limits::max(), Limits::max()},
                            {Limits::min() + 5, -55, Limits::min()},
                            {10, 55, 65}};
  platform::Context run;
  for (const Kind& kind : kinds)
    for (const Amount& amount : amounts) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(amount.balance) + " + " + std::to_string(amount.num));
      auto balance = [&] {
        return kind.stock ? StoredKeys::ReadInt(run, *kind.stock) : UserProgress::Of(run).Coins();
      };
      if (kind.stock)
        StoredKeys::Write(run, *kind.stock, amount.balance);
      else
        UserProgress::Of(run).SetCoins(amount.balance);
      kind.of(amount.num).PayInto(run);
      // In the third row coins read back as the lowest integer, a stock as 0.
      EXPECT_EQ(balance(), kind.stock ? std::max(amount.after, 0) : amount.after);
    }
}
