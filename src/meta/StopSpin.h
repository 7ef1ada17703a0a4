#pragma once
// On the wheel's resting state: when the wheel leaves it, the prize it rests on is paid
// (SpinScreen::Stop). Each notification writes one line to the log.
#include "meta/SpinScreen.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/StateBehaviour.h"

namespace tumblor {

class StopSpin : public platform::StateBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator) override { animator.Ctx().GetLog().Info("StopSpin : OnStateEnter"); }
  void OnStateUpdate(platform::Animator& animator) override {
    animator.Ctx().GetLog().Info("StopSpin : OnStateUpdate");
  }
  void OnStateExit(platform::Animator& animator) override {
    animator.Ctx().GetLog().Info("StopSpin : OnStateExit");
    SpinScreen::Stop().Invoke();
  }
};

}  // namespace tumblor
