#pragma once
// The last state of a flourish's animation: entering it hides the flourish.
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/StateBehaviour.h"

namespace tumblor {

class FlourishEnd : public platform::StateBehaviour {
 public:
  void OnStateEnter(platform::Animator& animator) override { animator.Owner().SetActive(false); }
};

}  // namespace tumblor
