#pragma once
// Ends the collect pop-up when its animation leaves the state this behaviour sits on.
#include "platform/StateBehaviour.h"
#include "powers/CollectScreen.h"

namespace tumblor {

class StopCollectAnim : public platform::StateBehaviour {
 public:
  void OnStateExit(platform::Animator&) override {
    if (auto* screen = CollectScreen::Instance()) screen->StopAnim();
  }
};

}  // namespace tumblor
