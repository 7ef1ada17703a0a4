/*
 * Builds the four kinds of motion, pairing a property tag with its target value and taking over
 * the settings by move. The object is held through a Ref, and its properties are neither read nor
 * written here; playback does that.
 */
#include "platform/TweenMotion.h"

#include "platform/GameObject.h"

namespace platform {

TweenMotion TweenMotion::AnchoredPosition(GameObject& target, Vec2 to, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::AnchoredPosition, to, std::move(settings)};
}

TweenMotion TweenMotion::WorldPosition(GameObject& target, Vec2 to, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::WorldPosition, to, std::move(settings)};
}

TweenMotion TweenMotion::Rotation(GameObject& target, float degrees, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::Rotation, {degrees, 0}, std::move(settings)};
}

TweenMotion TweenMotion::Scale(GameObject& target, Vec2 to, TweenSettings settings) {
  return {Ref<GameObject>(target), TweenProperty::Scale, to, std::move(settings)};
}

}  // namespace platform
