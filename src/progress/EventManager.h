#pragma once
// Class-wide channels through which the two power stocks announce every change, through
// which the start-number form hands the chosen first number to the live game, through which
// a buy the coin balance does not cover asks the screens to say so, and through which coins
// paid outside the collect pop-up (the rewarded +100) ask it to show them. Nothing is ever
// removed; a listener bound to a component that has since been destroyed is skipped.
#include <functional>

#include "platform/CallbackList.h"
#include "platform/Ref.h"

namespace tumblor {

class EventManager {
 public:
  static platform::CallbackList<>& hammerListener();
  static platform::CallbackList<>& settingListener();
  static platform::CallbackList<int>& selecedNumberListener();
  static platform::CallbackList<>& notEnoughCoinsListener();
  static platform::CallbackList<int>& coinsPaidListener();

  static void AddListener_Hammer(const platform::Object& owner, std::function<void()> callback) {
    hammerListener().Add(owner, std::move(callback));
  }
  static void AddListener_Setting(const platform::Object& owner, std::function<void()> callback) {
    settingListener().Add(owner, std::move(callback));
  }
  static void AddListener_SelecedNumber(const platform::Object& owner, std::function<void(int)> callback) {
    selecedNumberListener().Add(owner, std::move(callback));
  }
  static void AddListener_NotEnoughCoins(const platform::Object& owner, std::function<void()> callback) {
    notEnoughCoinsListener().Add(owner, std::move(callback));
  }
  static void AddListener_CoinsPaid(const platform::Object& owner, std::function<void(int)> callback) {
    coinsPaidListener().Add(owner, std::move(callback));
  }
  // Raising a channel without listeners does nothing.
  static void Invoke_HammerListener() { hammerListener().Invoke(); }
  static void Invoke_SettingListener() { settingListener().Invoke(); }
  static void Invoke_SelecedNumber(int number) { selecedNumberListener().Invoke(number); }
  static void Invoke_NotEnoughCoins() { notEnoughCoinsListener().Invoke(); }
  static void Invoke_CoinsPaid(int coins) { coinsPaidListener().Invoke(coins); }
};

}  // namespace tumblor
