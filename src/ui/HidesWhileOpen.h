#pragma once
// Keeps another object out of sight while its own screen is open, and brings it back when the
// screen closes: a screen that takes every tap hides a button it would otherwise leave drawn
// but out of reach. A screen opened while the target is already hidden leaves it hidden.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class HidesWhileOpen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hidTarget_ = false;
};

}  // namespace tumblor
