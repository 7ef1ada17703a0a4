#include "ads/AdsSafeArea.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "platform/Context.h"
#include "platform/RectTransform.h"

namespace ads {

void AdsSafeArea::Awake() {
  auto& relay = AdsManager::Class();
  relay.AdBannerSafeArea.Add(*this, [this](float height) { AdBannerSafeArea(height); });
  if (relay.bannerHeight) AdBannerSafeArea(*relay.bannerHeight);
}

void AdsSafeArea::AdBannerSafeArea(float height) {
  bannerHeight_ = height;
  Apply();
}

// The banner's top, from the canvas's foot: below it (a negative lift) in a window taller than the
// canvas, whose room under the canvas the area reaches down into.
float AdsSafeArea::Lift() const { return bannerHeight_ + Ctx().Window().WindowInCanvas().y; }

// Only the lower-left corner moves; the top and right edges stay where the scene put them.
void AdsSafeArea::Apply() {
  applied_ = Lift();
  Rect().SetOffsetMin({0, applied_});
}

}  // namespace ads
