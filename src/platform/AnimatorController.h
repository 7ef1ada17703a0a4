#pragma once
// The description of an animation state machine: states, a default state and transitions.
// Build one, then share it as immutable among the animators that play it:
//
//   auto controller = std::make_shared<AnimatorController>();
//   controller->AddState({.name = "Idle"})
//       .AddState({.name = "Land", .clip = landClip})
//       .AddTransition({.to = "Land", .when = AnimatorCondition::Trigger("Land")})
//       .AddTransition({.from = "Land", .to = "Idle", .when = AnimatorCondition::ClipEnd()});
//   brick.AddComponent<Animator>(std::move(controller));
//
// Transitions from any state are tried first, then those from the current state, each in
// the order they were added; the first whose condition holds is taken. Transitions to a state
// that does not exist are never taken.
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorState.h"
#include "platform/AnimatorTransition.h"

namespace platform {

class AnimatorController {
 public:
  // The first state added is the default one unless SetDefaultState names another.
  AnimatorController& AddState(AnimatorState state);
  AnimatorController& SetDefaultState(std::string name);
  AnimatorController& AddTransition(AnimatorTransition transition);

  const AnimatorState* FindState(std::string_view name) const;
  // Null only for a controller without states.
  const AnimatorState* DefaultState() const;
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

 private:
  std::vector<AnimatorState> states_;
  std::string defaultState_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace platform
