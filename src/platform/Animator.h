#pragma once
// Plays an animation state machine on its object: each tick it takes at most one transition,
// writes the state's clip into the object's animation overlay (channels the clip leaves alone
// are reset to neutral), and then tells the state's behaviours of the update.
//
// A state entered during a tick shows its first frame; its time runs from the next tick.
// Hiding the object (or disabling the animator) forgets the state and every parameter, so
// the machine starts over from its default state when it is shown again.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/AnimatorController.h"
#include "platform/AnimatorSystem.h"
#include "platform/Component.h"

namespace platform {

class Animator final : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Runs on unscaled time: interface motion that plays while the game is paused.
  bool unscaledTime = false;

  // A trigger stays set until a transition uses it up.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  // 0 for an integer never set.
  int GetInteger(std::string_view name) const;
  // Before the first tick: the default state's name.
  const std::string& CurrentStateName() const;
  const AnimatorController& Controller() const { return *controller_; }
  // Whether ticking would change nothing: the state's pose is shown and its clip has played
  // out (or time stands still), no transition is ready, and no behaviour wants its update.
  bool AtRest(bool timeRuns) const;

  void Awake() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  using Notification = void (StateBehaviour::*)(Animator&);

  void Tick(float deltaTime);
  bool TakeTransition(unsigned run);
  const AnimatorTransition* FindTransition() const;
  bool Holds(const AnimatorCondition& condition) const;
  bool Enter(const AnimatorState& state, unsigned run);
  bool Notify(Notification notification, unsigned run);
  bool Interrupted(unsigned run) const { return !IsAlive() || run != runs_; }

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* current_ = nullptr;  // null until the first tick after activation
  float time_ = 0;                          // seconds in the current state
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, int, std::less<>> integers_;
  unsigned runs_ = 0;  // bumped on every stop, so a tick notices it was cut short
};

}  // namespace platform
