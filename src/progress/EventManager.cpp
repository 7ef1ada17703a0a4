/*
 * Holds the channels as callback lists in one object of the current run's context. Each accessor
 * returns a reference into it, so adding a listener and raising the channel meet in the same list
 * as long as both happen under the same run.
 */
#include "progress/EventManager.h"

#include "platform/Context.h"

namespace tumblor {

namespace {
struct Channels {
  platform::CallbackList<> hammer, setting, notEnoughCoins;
  platform::CallbackList<int> selecedNumber, coinsPaid;
};
Channels& Shared() { return platform::Context::Current().Global<Channels>(); }
}  // namespace

platform::CallbackList<>& EventManager::hammerListener() { return Shared().hammer; }
platform::CallbackList<>& EventManager::settingListener() { return Shared().setting; }
platform::CallbackList<int>& EventManager::selecedNumberListener() { return Shared().selecedNumber; }
platform::CallbackList<>& EventManager::notEnoughCoinsListener() { return Shared().notEnoughCoins; }
platform::CallbackList<int>& EventManager::coinsPaidListener() { return Shared().coinsPaid; }

}  // namespace tumblor
