/*
 * Fits an element's height between its parent's margins: it takes one scale factor for both axes,
 * then works out the anchored position from that scaled height.
 */
#include "platform/ShrinkToFit.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

float ShrinkToFit::ParentHeight() const {
  const GameObject* parent = Owner().Parent();
  return parent ? parent->Rect().Size().y : 0;
}

void ShrinkToFit::Fit() {
  const float parentHeight = ParentHeight();
  if (parentHeight == fittedFor_) return;
  fittedFor_ = parentHeight;
  RectTransform& rect = Rect();
  const float natural = rect.sizeDelta.y;
  if (natural <= 0) return;
  // Margins larger than the parent leave zero room, so the factor becomes 0, not negative.
  const float room = std::max(0.0f, parentHeight - topMargin - bottomMargin);
  const float factor = std::min(1.0f, room / natural);
  rect.scale = {factor, factor};
  const float anchorY = rect.anchorMin.y * parentHeight;
  const float spare = room - natural * factor;
  // With parent 1000, margins 100, natural 1000, and pivot and anchor 0.5: factor 0.8, spare 0, y
  // = 1000 - 100 - 400 - 500 = 0.
  rect.anchoredPosition.y = parentHeight - topMargin - spare / 2 - natural * factor * (1 - rect.pivot.y) - anchorY;
}

}  // namespace platform
