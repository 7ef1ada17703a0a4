#pragma once
// Keeps its layout rectangle above a bottom banner: each reported banner height raises the
// rectangle's bottom edge by that much above its anchor.
#include "platform/Component.h"

namespace ads {

class AdsSafeArea : public platform::Component {
 public:
  void Awake() override;
  void AdBannerSafeArea(float height);
};

}  // namespace ads
