#pragma once
// The game's large celebration, for the moments worth one (a new best, a purchase, a quest's
// reward): a banner whose headline and line under it say what happened. It sits on the
// object of a Flourish, which carries its motion and its length and takes no taps; the scene
// places it. A cheer while one plays starts over with its own words.
#include <string>

#include "platform/Component.h"
#include "platform/Text.h"

namespace tumblor {

class Cheer : public platform::Component {
 public:
  platform::Ref<platform::Text> headline, detail;

  void Play(std::string headlineText, std::string detailText);
};

}  // namespace tumblor
