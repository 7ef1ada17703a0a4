/*
 * Collects the parts of the machine and finds states by a linear search on the name, so the first
 * of two states with the same name is the one used.
 */
#include "platform/AnimatorController.h"

namespace platform {

AnimatorController& AnimatorController::AddState(AnimatorState state) {
  if (states_.empty() && defaultState_.empty()) defaultState_ = state.name;
  // Growing the vector can move the states, so pointers from FindState may not outlast this call.
  states_.push_back(std::move(state));
  return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
  defaultState_ = std::move(name);
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  transitions_.push_back(std::move(transition));
  return *this;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& state : states_)
    if (state.name == name) return &state;
  return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
  // A default name that matches no state falls back to the first one added.
  if (const AnimatorState* named = FindState(defaultState_)) return named;
  return states_.empty() ? nullptr : &states_.front();
}

}  // namespace platform
