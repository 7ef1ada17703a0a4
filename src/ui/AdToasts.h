#pragma once
// Tells the player with a toast when a rewarded video they asked for cannot be shown, instead
// of leaving the press without an answer.
#include "platform/Translator.h"
#include "platform/Component.h"

namespace tumblor {

class AdToasts : public platform::Component {
 public:
  static constexpr const char* kNoVideo = N_("No video available right now");

  void Awake() override;
};

}  // namespace tumblor
