/*
 * Walks all descendants, parents first, because straightening a tagged object changes the turn its
 * own children inherit.
 */
#include "platform/UprightChildren.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace platform {

void UprightChildren::OnStateUpdate(Animator& animator) { Straighten(animator.Owner()); }

void UprightChildren::Straighten(GameObject& root) {
  const float turned = root.Rect().VisualToWorld().RotationDegrees();
  for (int i = 0; i < root.ChildCount(); ++i) {
    GameObject& child = *root.Child(i);
    // With 30 degrees inherited and 10 animated, this gives -40, summing to 0.
    if (child.CompareTag(kTag)) child.Rect().rotation = -turned - child.Rect().animation.rotation;
    Straighten(child);
  }
}

}  // namespace platform
