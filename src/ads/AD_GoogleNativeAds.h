#pragma once
// Google native ad adapter: a scene component with its own views. It loads one native ad per
// creation and fills the views on the frame after the ad arrives.
#include <memory>
#include <optional>
#include <string>

#include "ads/AdEvents.h"
#include "ads/GoogleMobileAds.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace ads {

class AD_GoogleNativeAds : public platform::Component {
 public:
  // The deployment's own native ad unit; in test mode Google's test unit is used instead.
  static constexpr const char* kNativeUnitId = "ca-app-pub-0000000000000000/0000000004";

  struct ClassState {
    platform::CallbackList<> GoogleNativeAds;  // never raised
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }

  AD_GoogleNativeAds() : idNative(kNativeUnitId) {}

  std::optional<NativeAdContent> adNative;
  bool nativeLoaded = false;
  std::string idNative;
  platform::Ref<platform::GameObject> adNativePanel;
  platform::Ref<platform::Image> adIcon;
  platform::Ref<platform::Image> adChoices;
  platform::Ref<platform::Text> adHeadline;
  platform::Ref<platform::Text> adCallToAction;
  platform::Ref<platform::Text> adAdvertiser;

  void Awake() override;
  void Update() override;
  bool NeedsUpdate() const override { return nativeLoaded; }

  void RequestNativeAd();
  void AdRequestBuild();
  void HandleOnUnifiedNativeAdLoaded(const NativeAdContent& ad);

 private:
  std::unique_ptr<NetworkAd> loader_;
};

}  // namespace ads
