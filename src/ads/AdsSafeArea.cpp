#include "ads/AdsSafeArea.h"

#include "ads/AdsManager.h"
#include "platform/RectTransform.h"

namespace ads {

void AdsSafeArea::Awake() {
  AdsManager::Class().AdBannerSafeArea.Add(*this, [this](float height) { AdBannerSafeArea(height); });
}

// Only the lower-left corner moves; the top and right edges stay where the scene put them.
void AdsSafeArea::AdBannerSafeArea(float height) { Rect().SetOffsetMin({0, height}); }

}  // namespace ads
