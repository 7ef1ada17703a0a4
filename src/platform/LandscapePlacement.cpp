/*
 * Compares the window's shape with the one last applied and, when they differ, swaps the element's
 * rectangle between the landscape values and the saved portrait ones.
 */
#include "platform/LandscapePlacement.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ShrinkToFit.h"

namespace platform {

bool LandscapePlacement::NeedsUpdate() const { return Ctx().Window().Landscape() != wide_; }

void LandscapePlacement::Follow() {
  if (!NeedsUpdate()) return;
  wide_ = !wide_;
  // Must come before Write overwrites the rectangle. Reading at each turn keeps changes made to
  // the portrait place since the last one.
  if (wide_) portrait_ = Read();
  Write(wide_ ? landscape : portrait_);
  if (auto* fit = GetComponent<ShrinkToFit>()) fit->SetEnabled(!wide_);
}

LandscapePlacement::Place LandscapePlacement::Read() const {
  const RectTransform& rect = Rect();
  return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta, rect.scale};
}

void LandscapePlacement::Write(const Place& place) {
  RectTransform& rect = Rect();
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.anchoredPosition;
  rect.sizeDelta = place.sizeDelta;
  rect.scale = place.scale;
}

}  // namespace platform
