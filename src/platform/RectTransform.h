#pragma once
// The rectangle of a 2D interface element, laid out inside its parent's rectangle.
//
// Layout follows the usual anchor model: the anchors are fractions of the parent's rectangle,
// `anchoredPosition` places the pivot relative to the anchor reference point, and `sizeDelta`
// is the size beyond the anchors' span. The pivot is a separate value (fractions of the own size).
// Local space has its origin at the pivot. The canvas root has no parent; its pivot is (0, 0),
// so world coordinates are reference-canvas units measured from the bottom-left.
//
// The animation overlay (offset, scale, rotation, alpha) belongs to the element's animation
// state machine; it changes what is drawn and hit-tested but never the layout values.
#include "platform/Math.h"

namespace platform {

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : owner_(owner) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
  // The children keep their left-to-right places (and texts their alignment) when the run is
  // laid out right to left: for a board, a wheel, what must not read mirrored.
  bool keepsLeftToRight = false;

  struct Overlay {
    Vec2 offset{};
    Vec2 scale{1, 1};
    float rotation = 0;
    float alpha = 1;
  } animation;

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta.Scaled(pivot); }
  Vec2 OffsetMax() const { return anchoredPosition + sizeDelta.Scaled(Vec2{1, 1} - pivot); }
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Sets the size of the rectangle itself, whatever the anchors span.
  void SetSize(Vec2 size);
  Vec2 Size() const;
  // The own rectangle in local space (origin at the pivot).
  RectF LocalRect() const;

  Affine LocalToParent() const;
  // LocalRect and the drawn LocalToParent (with the overlay), given the parent's local
  // rectangle: a walk down the hierarchy that has it at hand stays linear in the depth.
  RectF LocalRectIn(const RectF& parentRect) const;
  Affine VisualToParentIn(const RectF& parentRect) const;
  Affine LocalToWorld() const;
  // As drawn: layout plus the animation overlay of this element and its ancestors.
  Affine VisualToWorld() const;
  float VisualAlpha() const;

  Vec2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
  void SetWorldPosition(Vec2 world);
  Vec2 WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  // Hit test against what is drawn.
  bool ContainsWorldPoint(Vec2 world) const;
  // The own rectangle in world units, assuming no rotation (lower-left corner and size).
  RectF WorldRect() const;
  // Whether this element's place in its parent is mirrored: a right-to-left run, and no
  // ancestor keeps left to right.
  bool Mirrored() const;
  // Whether texts in this element swap left and right: mirrored, and not keeping left to right itself.
  bool MirrorsText() const { return !keepsLeftToRight && Mirrored(); }

 private:
  // The layout values as they apply: mirrored across the parent's vertical centre line.
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, offset;
    float rotation;
  };
  Placement Applied() const;
  RectF ParentRect() const;
  Vec2 AnchorReference() const;
  Vec2 AnchorReferenceIn(const RectF& parentRect) const;
  Affine LocalToParent(bool withOverlay) const;
  Affine LocalToParentIn(const RectF& parentRect, bool withOverlay) const;

  GameObject& owner_;
};

}  // namespace platform
