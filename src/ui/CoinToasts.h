#pragma once
// Answers a buy the coin balance does not cover: a toast says so, and a free-coins video
// button gives a nudge to offer the way to more coins, the one a tap would reach: a button
// under a dialog's veil or card is passed over, so the nudge never points where no tap goes.
#include <vector>

#include "platform/Translator.h"
#include "platform/Animator.h"
#include "platform/Component.h"

namespace tumblor {

class CoinToasts : public platform::Component {
 public:
  static constexpr const char* kNotEnoughCoins = N_("Not enough coins");

  // The video buttons' animators, in the scene's order; their "Nudge" trigger plays the offer.
  std::vector<platform::Ref<platform::Animator>> offers;

  void Awake() override;

 private:
  bool Reachable(const platform::Animator& offer) const;
};

}  // namespace tumblor
