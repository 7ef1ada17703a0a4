#pragma once
// A scene attachment with no behaviour: interstitials are requested by the screens themselves.
#include "platform/Component.h"

namespace ads {

class ShowAds : public platform::Component {
 public:
  float interval = 30;

  struct ClassState {
    float lastAdsTime = 0;
  };
  static ClassState& Class();

  void Show() {}
};

}  // namespace ads
