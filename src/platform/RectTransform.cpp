/*
 * Works out where an element lies from its anchors, pivot and sizes, and chains that through its
 * ancestors up to world units. Nothing is cached: each query reads the current fields and asks the
 * parent for its rectangle, which asks its own parent in turn. The stored values stay in
 * left-to-right terms; mirroring is applied on reading, through Applied and LocalRectIn, so
 * setters must store unmirrored values. The layout and drawn paths share their code and differ in
 * whether the animation overlay is added.
 */
#include "platform/RectTransform.h"

#include "platform/Context.h"
#include "platform/GameObject.h"

namespace platform {

// Moves the lower-left edges and leaves the upper-right ones. With pivot 0.5, size 100 and
// position 0, going from -50 to -30 gives size 80 and position 10, so the far edge is still at 50.
void RectTransform::SetOffsetMin(Vec2 value) {
  Vec2 change = value - OffsetMin();
  sizeDelta -= change;
  anchoredPosition += change.Scaled(Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 change = value - OffsetMax();
  sizeDelta += change;
  // The pivot's share of the growth moves the position, which keeps the lower-left edges in place.
  anchoredPosition += change.Scaled(pivot);
}

bool RectTransform::Mirrored() const {
  const GameObject* parent = owner_.Parent();
  if (!parent || owner_.Ctx().Direction() != LayoutDirection::RightToLeft) return false;
  // Starts at the parent: an element's own flag affects its children, not its own place.
  for (; parent; parent = parent->Parent())
    if (parent->Rect().keepsLeftToRight) return false;
  return true;
}

RectTransform::Placement RectTransform::Applied() const {
  Placement placement{anchorMin, anchorMax, pivot, anchoredPosition, animation.offset, rotation};
  if (!Mirrored()) return placement;
  // The anchors trade places as they are reflected, so the minimum stays the lower one: 0.1 to 0.4
  // becomes 0.6 to 0.9.
  placement.anchorMin.x = 1 - anchorMax.x;
  placement.anchorMax.x = 1 - anchorMin.x;
  placement.pivot.x = 1 - pivot.x;
  placement.anchoredPosition.x = -anchoredPosition.x;
  placement.offset.x = -animation.offset.x;
  placement.rotation = -rotation;
  return placement;
}

RectF RectTransform::ParentRect() const {
  const GameObject* parent = owner_.Parent();
  // With an empty parent rectangle the anchors add nothing, so the root's size is its sizeDelta.
  if (!parent) return {0, 0, 0, 0};
  return parent->Rect().LocalRect();
}

void RectTransform::SetSize(Vec2 size) {
  RectF parent = ParentRect();
  // Inverse of the sum in LocalRectIn: in a parent 200 wide with anchors 0 to 1, a width of 150 is
  // stored as -50.
  sizeDelta = size - parent.Size().Scaled(anchorMax - anchorMin);
}

Vec2 RectTransform::Size() const { return LocalRectIn(ParentRect()).Size(); }

RectF RectTransform::LocalRect() const { return LocalRectIn(ParentRect()); }

RectF RectTransform::LocalRectIn(const RectF& parentRect) const {
  Vec2 size = parentRect.Size().Scaled(anchorMax - anchorMin) + sizeDelta;
  // The origin is the pivot: at width 100 and pivot 0.25 the left edge is at -25, or at -75 when
  // mirrored.
  const float pivotX = Mirrored() ? 1 - pivot.x : pivot.x;
  return {-pivotX * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

Vec2 RectTransform::AnchorReferenceIn(const RectF& parentRect) const {
  const Placement applied = Applied();
  // The reference lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with pivot
  // 0.5 give 0.4. In a parent 200 wide whose left edge is at -100, that is x = -20.
  Vec2 anchor = applied.anchorMin + (applied.anchorMax - applied.anchorMin).Scaled(applied.pivot);
  return parentRect.Min() + parentRect.Size().Scaled(anchor);
}

Affine RectTransform::LocalToParent(bool withOverlay) const { return LocalToParentIn(ParentRect(), withOverlay); }

Affine RectTransform::LocalToParentIn(const RectF& parentRect, bool withOverlay) const {
  const Placement applied = Applied();
  Vec2 position = AnchorReferenceIn(parentRect) + applied.anchoredPosition;
  float angle = applied.rotation;
  Vec2 factor = scale;
  if (withOverlay) {
    position += applied.offset;
    angle += animation.rotation;
    factor = factor.Scaled(animation.scale);
  }
  // Scale and rotation apply first, about the pivot at the origin; the move comes last, so they do
  // not alter the position.
  return Affine::Translation(position) * Affine::RotationScale(angle, factor);
}

Affine RectTransform::VisualToParentIn(const RectF& parentRect) const { return LocalToParentIn(parentRect, true); }

Affine RectTransform::LocalToParent() const { return LocalToParent(false); }

Affine RectTransform::LocalToWorld() const {
  const GameObject* parent = owner_.Parent();
  Affine local = LocalToParent(false);
  // The local step applies first, then the parent's, so the parent must stand on the left.
  return parent ? parent->Rect().LocalToWorld() * local : local;
}

Affine RectTransform::VisualToWorld() const {
  const GameObject* parent = owner_.Parent();
  Affine local = LocalToParent(true);
  return parent ? parent->Rect().VisualToWorld() * local : local;
}

float RectTransform::VisualAlpha() const {
  const GameObject* parent = owner_.Parent();
  return animation.alpha * (parent ? parent->Rect().VisualAlpha() : 1.0f);
}

void RectTransform::SetWorldPosition(Vec2 world) {
  const GameObject* parent = owner_.Parent();
  Vec2 local = parent ? parent->Rect().LocalToWorld().Inverse().Apply(world) : world;
  anchoredPosition = local - AnchorReference();
  // Applied negates x for a mirrored element, so the stored value has to be negated to land on the
  // requested point.
  if (Mirrored()) anchoredPosition.x = -anchoredPosition.x;
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  // Bringing the point into local space lets a plain rectangle test serve for rotated elements
  // too.
  Vec2 local = VisualToWorld().Inverse().Apply(world);
  return LocalRect().Contains(local);
}

RectF RectTransform::WorldRect() const {
  Affine toWorld = LocalToWorld();
  RectF local = LocalRect();
  Vec2 a = toWorld.Apply(local.Min());
  Vec2 b = toWorld.Apply(local.Min() + local.Size());
  // A negative scale swaps the corners; taking the minimum and the absolute difference still gives
  // a lower-left corner and a size that is not negative.
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace platform
