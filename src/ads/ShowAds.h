#pragma once
// A scene attachment with no behaviour: interstitials are requested by the screens themselves.
#include "platform/Component.h"
#include "platform/Context.h"

namespace ads {

class ShowAds : public platform::Component {
 public:
  float interval = 30;

  struct ClassState {
    float lastAdsTime = 0;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  void Show() {}
};

}  // namespace ads
