#pragma once
// What a reward gives: coins, hammers and swaps. Paying it credits all of them in one
// transaction, together with whatever the caller marks inside the same SaveTogether (the
// day claimed, the quest done, the wheel's stop), so a quit or a kill never leaves a reward
// marked and unpaid; the collect pop-up then only shows what is already stored.
#include <cstdint>

namespace platform {
class Context;
}

namespace tumblor {

struct Reward {
  std::int32_t coins = 0, hammers = 0, swaps = 0;

  Reward Times(std::int32_t factor) const { return {coins * factor, hammers * factor, swaps * factor}; }
  // Credits every part, each past its channel (coins through the progress record, stocks
  // through their counters' listeners).
  void PayInto(platform::Context& run) const;
};

}  // namespace tumblor
