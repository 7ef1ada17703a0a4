/*
 * Holds the animators through references that read as null once their target is destroyed, so dead
 * ones are passed over and swept out after the walk.
 */
#include "platform/AnimatorSystem.h"

#include <algorithm>

#include "platform/Animator.h"

namespace platform {

void AnimatorSystem::Register(Animator& animator) { animators_.emplace_back(animator); }

void AnimatorSystem::Tick(float deltaTime, float unscaledDeltaTime) {
  const size_t count = animators_.size();
  // Walks by index because an animator's Tick may register another one, and the vector's
  // reallocation would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].Get();
    if (animator && animator->IsActiveAndEnabled())
      animator->Tick(animator->unscaledTime ? unscaledDeltaTime : deltaTime);
  }
  std::erase_if(animators_, [](const Ref<Animator>& animator) { return !animator; });
}

bool AnimatorSystem::InMotion(bool timeRuns) const {
  for (const Ref<Animator>& ref : animators_)
    if (const Animator* animator = ref.Get(); animator && animator->IsActiveAndEnabled() && !animator->AtRest(timeRuns))
      return true;
  return false;
}

}  // namespace platform
