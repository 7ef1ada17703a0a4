#pragma once
// Answers a buy the coin balance does not cover: a toast says so, and the free-coins video
// button, where the screen has one, gives a nudge to offer the way to more coins.
#include "platform/Animator.h"
#include "platform/Component.h"

namespace tumblor {

class CoinToasts : public platform::Component {
 public:
  static constexpr const char* kNotEnoughCoins = "Not enough coins";

  // The video button's animator; its "Nudge" trigger plays the offer.
  platform::Ref<platform::Animator> offer;

  void Awake() override;
};

}  // namespace tumblor
