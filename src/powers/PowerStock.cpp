/*
 * Reads and spends the power-up stocks, falling back on coins when a stock is empty.
 */
#include "powers/PowerStock.h"

#include "progress/Director.h"
#include "progress/UserProgress.h"

namespace tumblor {

std::int32_t PowerStock::Of(PowerKind kind) {
  Director* director = Director::Instance();
  if (!director) return 0;
  return kind == PowerKind::Hammer ? director->gs_HammerPower() : director->gs_SettingPower();
}

bool PowerStock::CanPay(PowerKind kind) { return Of(kind) > 0 || UserProgress::Current().Coins() >= Price(kind); }

bool PowerStock::Pay(PowerKind kind) {
  Director* director = Director::Instance();
  if (!director) return false;
  // Stock goes first and leaves the coins untouched. With no hammers and 250 coins, a hammer use
  // leaves 150.
  if (std::int32_t stock = Of(kind); stock > 0) {
    if (kind == PowerKind::Hammer)
      director->gs_HammerPower.Keep(stock - 1);
    else
      director->gs_SettingPower.Keep(stock - 1);
    return true;
  }
  auto& progress = UserProgress::Current();
  // Checked before anything is written, so a refused payment changes nothing.
  if (progress.Coins() < Price(kind)) return false;
  progress.KeepCoins(progress.Coins() - Price(kind));
  return true;
}

}  // namespace tumblor
