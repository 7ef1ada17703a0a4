#pragma once
// How the reward screens show what they paid: the collect pop-up's operations. A reward is
// credited (Reward::PayInto) before it is shown, so the pop-up only shows what is stored. The
// pop-up sits beside these screens, not below them, so the scene that holds both plugs it in;
// an operation left unset does nothing.
#include <cstdint>
#include <functional>

#include "progress/Reward.h"

namespace tumblor {

class CollectPayout {
 public:
  std::function<void(std::int32_t)> CoinsShown, HammersShown, SwapsShown;
  std::function<void(bool)> PopupShown;

  // Opens the pop-up on each part of `paid` in turn: coins, swaps, hammers; not for nothing.
  void Show(const Reward& paid) const {
    if (paid.coins <= 0 && paid.hammers <= 0 && paid.swaps <= 0) return;
    Call(PopupShown, true);
    if (paid.coins > 0) Call(CoinsShown, paid.coins);
    if (paid.swaps > 0) Call(SwapsShown, paid.swaps);
    if (paid.hammers > 0) Call(HammersShown, paid.hammers);
  }

 private:
  template <class Arg>
  static void Call(const std::function<void(Arg)>& operation, Arg arg) {
    if (operation) operation(arg);
  }
};

}  // namespace tumblor
