/*
 * Credits a reward to the player's stored progress, inside one SaveTogether scope. Coins go
 * through UserProgress, tool stocks through AddToStock.
 */
#include "progress/Reward.h"

#include "platform/Context.h"
#include "platform/Math.h"
#include "platform/SaveTogether.h"
#include "progress/EventManager.h"
#include "progress/StoredKeys.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {

void AddToStock(platform::Context& run, const StoredKey& key, std::int32_t amount, void (*announce)()) {
  if (amount == 0) return;
  // ReadInt supplies the default for a stock never read before: 3 hammers on an absent key store 2
  // + 3 = 5. Announcing comes after, so listeners read the new count.
  StoredKeys::Write(run, key, platform::SaturatingAdd(StoredKeys::ReadInt(run, key), amount));
  announce();
}

}  // namespace

void Reward::PayInto(platform::Context& run) const {
  platform::SaveTogether together(run.Prefs());
  if (coins != 0) {
    auto& progress = UserProgress::Of(run);
    progress.SetCoins(platform::SaturatingAdd(progress.Coins(), coins));
  }
  AddToStock(run, StoredKeys::HammerPower, hammers, &EventManager::Invoke_HammerListener);
  AddToStock(run, StoredKeys::SettingPower, swaps, &EventManager::Invoke_SettingListener);
}

}  // namespace tumblor
