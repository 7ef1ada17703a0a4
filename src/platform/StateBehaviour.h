#pragma once
// Code attached to a state of an animation state machine. One behaviour object is shared by
// every animator that uses the controller, so keep per-animator data on the animator's object.
//
// A callback may do anything, destroying or hiding the animator's object included; the
// machine then stops that tick at once. Hiding the object or destroying it leaves the state
// without OnStateExit.
namespace platform {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/) {}
  // Every tick while the state is current, the tick it was entered included, after the tick's
  // pose is written.
  virtual void OnStateUpdate(Animator& /*animator*/) {}
  virtual void OnStateExit(Animator& /*animator*/) {}
};

}  // namespace platform
