#pragma once
// A state behaviour that keeps parts of a turning object readable: after every tick's pose,
// each descendant of the animated object tagged kTag is turned so that it stands upright on
// screen, however far the object and the layers between have turned. Put it on every state of
// the machine, so the parts never lag a frame behind a turn.
#include "platform/StateBehaviour.h"

namespace platform {

class GameObject;

class UprightChildren : public StateBehaviour {
 public:
  static constexpr const char* kTag = "Upright";

  void OnStateUpdate(Animator& animator) override;

  // Turns the tagged descendants of `root` upright on screen as it is drawn now.
  static void Straighten(GameObject& root);
};

}  // namespace platform
