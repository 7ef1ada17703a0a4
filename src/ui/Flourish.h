#pragma once
// A short flourish over the game: hidden until it plays, then shown while its animation runs
// (on unscaled time, so that it plays over a paused game too) and hidden again by its last
// state (FlourishEnd). It takes no taps: nothing in it is a raycast target. Playing it again
// while it runs starts it over.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class Flourish : public platform::Component {
 public:
  // Where it was placed in the scene.
  void Play();
  // Centred on `item` as laid out, at the item's size.
  void PlayOver(const platform::GameObject& item);
};

}  // namespace tumblor
