#pragma once
// What the simulated ad networks put on screen: a shown ad is a full-screen card that says it is
// simulated, with its remaining seconds and a close button (closing early pays nothing); a
// shown banner is a strip of its height along the window's bottom edge, which lies below the
// canvas in a taller window. Lives on an object that stays
// active; the views themselves are set in the scene.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace tumblor {

class SimulatedAdViews : public platform::Component {
 public:
  platform::Ref<platform::GameObject> card;
  platform::Ref<platform::Text> cardCaption;  // which network and format
  platform::Ref<platform::Text> cardSeconds;
  platform::Ref<platform::GameObject> banner;

  void Update() override;
  // While the views do not show the simulated networks' state; they wait meanwhile for the
  // card's seconds to tick.
  bool NeedsUpdate() const override;
  double SecondsToWork() const override;
  // The card's close button.
  void Close();
};

}  // namespace tumblor
