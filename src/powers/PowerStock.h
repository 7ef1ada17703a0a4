#pragma once
// The two power-ups' stocks and coin prices: a use takes one from the stock, or the price in
// coins once the stock is empty. The stocks are the Director's counters, the coins the
// progress record's balance.
#include <cstdint>

namespace tumblor {

enum class PowerKind { Hammer, Swap };

class PowerStock {
 public:
  static constexpr std::int32_t kHammerPrice = 100;
  static constexpr std::int32_t kSwapPrice = 150;

  static std::int32_t Price(PowerKind kind) { return kind == PowerKind::Hammer ? kHammerPrice : kSwapPrice; }
  // 0 without a Director.
  static std::int32_t Of(PowerKind kind);
  static bool CanPay(PowerKind kind);
  // Takes one from the stock, or the price from the coins; checks again, so a balance that
  // fell since the use began pays nothing and returns false. The payment is kept for the
  // store's next save: the board's move stores it with the turn it buys.
  static bool Pay(PowerKind kind);
};

}  // namespace tumblor
