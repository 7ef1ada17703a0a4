/*
 * Builds a description of one property change from a target, a property tag, an end value and
 * settings, which are moved in. Rotation packs its angle into the first component with 0 in the
 * second, so the four share one layout.
 */
#include "platform/TweenSpec.h"

#include "platform/GameObject.h"

namespace platform {

TweenSpec TweenSpec::AnchoredPosition(GameObject& target, Vec2 to, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::AnchoredPosition, to, std::move(settings)};
}

TweenSpec TweenSpec::WorldPosition(GameObject& target, Vec2 to, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::WorldPosition, to, std::move(settings)};
}

TweenSpec TweenSpec::Rotation(GameObject& target, float degrees, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::Rotation, {degrees, 0}, std::move(settings)};
}

TweenSpec TweenSpec::Scale(GameObject& target, Vec2 to, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::Scale, to, std::move(settings)};
}

}  // namespace platform
