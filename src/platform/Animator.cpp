/*
 * Runs the state machine described by a shared controller. Tick enters the default state if there
 * is none yet, lets TakeTransition pick a move through FindTransition and Holds, then samples the
 * clip and notifies the behaviours. Those callbacks may hide or destroy the animator, so Tick
 * hands the value of runs_ it began with down to Notify, and a false result makes each caller
 * return without using current_ again. AtRest asks the same FindTransition, so it agrees with Tick
 * on what is ready.
 */
#include "platform/Animator.h"

#include "platform/Context.h"
#include "platform/RectTransform.h"

namespace platform {

namespace {
// CurrentStateName returns a reference, so the empty answer needs storage that outlives the call.
const std::string kNoState;
}

// Without a controller the animator stays still rather than failing.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {}

void Animator::Awake() { Ctx().Animators().Register(*this); }

void Animator::OnDisable() {
  current_ = nullptr;
  time_ = 0;
  triggers_.clear();
  integers_.clear();
  // A count also catches a callback that hides and shows the object again, after which it looks
  // active as before.
  ++runs_;
}

void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
  if (auto found = triggers_.find(name); found != triggers_.end()) triggers_.erase(found);
}

void Animator::SetInteger(std::string_view name, int value) {
  if (auto found = integers_.find(name); found != integers_.end())
    found->second = value;
  else
    integers_.emplace(name, value);
}

int Animator::GetInteger(std::string_view name) const {
  auto found = integers_.find(name);
  return found == integers_.end() ? 0 : found->second;
}

const std::string& Animator::CurrentStateName() const {
  const AnimatorState* state = current_ ? current_ : controller_->DefaultState();
  return state ? state->name : kNoState;
}

void Animator::Tick(float deltaTime) {
  const AnimatorState* defaultState = controller_->DefaultState();
  if (!defaultState) return;
  const unsigned run = runs_;
  if (!current_) {
    if (!Enter(*defaultState, run)) return;
  } else {
    time_ += deltaTime;
  }
  if (!TakeTransition(run)) return;
  // The pose first, so that an update sees the pose this tick draws.
  Rect().animation = current_->clip.Sample(time_);
  Notify(&StateBehaviour::OnStateUpdate, run);
}

bool Animator::AtRest(bool timeRuns) const {
  timeRuns = timeRuns || unscaledTime;
  if (!controller_->DefaultState()) return true;
  // The null test must come first: FindTransition reads current_.
  if (!current_ || !current_->behaviours.empty() || FindTransition()) return false;
  return !timeRuns || (!current_->clip.Loops() && current_->clip.Ended(time_));
}

bool Animator::TakeTransition(unsigned run) {
  const AnimatorTransition* transition = FindTransition();
  if (!transition) return true;
  // Used up before the callbacks run, so a trigger that OnStateExit or OnStateEnter sets again is
  // kept for the next tick.
  if (transition->when.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(transition->when.parameter);
  // Never null here: FindTransition returns only transitions whose target state exists.
  const AnimatorState& next = *controller_->FindState(transition->to);
  return Notify(&StateBehaviour::OnStateExit, run) && Enter(next, run);
}

const AnimatorTransition* Animator::FindTransition() const {
  auto ready = [&](const AnimatorTransition& t) { return Holds(t.when) && controller_->FindState(t.to); };
  for (const AnimatorTransition& transition : controller_->Transitions())
    if (transition.from.empty() && ready(transition)) return &transition;
  for (const AnimatorTransition& transition : controller_->Transitions())
    if (transition.from == current_->name && ready(transition)) return &transition;
  return nullptr;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  using Kind = AnimatorCondition::Kind;
  switch (condition.kind) {
    case Kind::Trigger:
      return triggers_.contains(condition.parameter);
    case Kind::IntEquals:
      return GetInteger(condition.parameter) == condition.value;
    case Kind::IntGreater:
      return GetInteger(condition.parameter) > condition.value;
    case Kind::IntLess:
      return GetInteger(condition.parameter) < condition.value;
    case Kind::ClipEnd:
      // A clip of length 0 has ended at time 0, so a default state without a clip can be left in
      // the very tick that enters it.
      return current_->clip.Ended(time_);
  }
  return false;
}

bool Animator::Enter(const AnimatorState& state, unsigned run) {
  current_ = &state;
  time_ = 0;
  return Notify(&StateBehaviour::OnStateEnter, run);
}

bool Animator::Notify(Notification notification, unsigned run) {
  for (const auto& behaviour : current_->behaviours) {
    if (!behaviour) continue;
    ((*behaviour).*notification)(*this);
    // Checked after each call, before current_ is read again: OnDisable sets it to null.
    if (Interrupted(run)) return false;
  }
  return true;
}

}  // namespace platform
