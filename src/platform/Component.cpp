/*
 * Turns changes in the object's activity or the enabled switch into life-cycle calls: Refresh
 * compares the wanted state with active_ and calls out only when they differ.
 */
#include "platform/Component.h"

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace platform {

RectTransform& Component::Rect() const { return owner_->Rect(); }
Context& Component::Ctx() const { return owner_->Ctx(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Component::Refresh() {
  if (!IsAlive() || !owner_->IsAlive()) return;
  Context::Activation ownRun(Ctx());
  if (owner_->ActiveInHierarchy() && !awoken_) {
    awoken_ = true;
    Awake();
    // Awake may destroy this very component, and OnEnable must not follow then.
    if (!IsAlive()) return;
  }
  // Worked out after Awake, so a component that disables itself there gets no OnEnable.
  bool shouldBeActive = owner_->ActiveInHierarchy() && enabled_;
  if (shouldBeActive && !active_) {
    active_ = true;
    if (!started_) Ctx().QueueStart(*this);
    OnEnable();
  } else if (!shouldBeActive && active_) {
    active_ = false;
    OnDisable();
  }
}

void Component::Kill() {
  if (!IsAlive()) return;
  Context::Activation ownRun(Ctx());
  if (active_) {
    active_ = false;
    OnDisable();
  }
  // A component that never awoke gets no OnDestroy either.
  if (awoken_) OnDestroy();
  MarkDestroyed();
}

}  // namespace platform
