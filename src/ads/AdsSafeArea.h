#pragma once
// Keeps its layout rectangle's bottom edge on the top of a bottom banner. The banner docks at
// the window's foot, so in a window taller than the canvas, whose room below the canvas the
// scene draws in too, the edge goes below the canvas's foot; the rectangle follows the
// window's shape.
// One that wakes after a banner was reported takes the last height at once.
#include "platform/Component.h"

namespace ads {

class AdsSafeArea : public platform::Component {
 public:
  void Awake() override;
  void AdBannerSafeArea(float height);
  void Update() override {
    if (NeedsUpdate()) Apply();
  }
  bool NeedsUpdate() const override { return Lift() != applied_; }

 private:
  float Lift() const;
  void Apply();

  float bannerHeight_ = 0;
  float applied_ = 0;
};

}  // namespace ads
