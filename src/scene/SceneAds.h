#pragma once
// What a scene needs to show ads and answer the player about them: the ad manager, which
// drives the networks (their adapters outlive the scene and are shared by every scene that
// makes one), and, drawn over the rest of the scene, the loading cover, the toast and the
// simulated networks' card and banner. A scene that shows a bottom banner keeps its buttons
// clear of it with an ads::AdsSafeArea on the layout it lifts.
#include <vector>

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace ads {
class AdsManager;
}

namespace tumblor {

class UiFactory;

class SceneAds {
 public:
  // Early in the scene, so the manager wakes before anything asks for an ad.
  static ads::AdsManager& Manager(platform::GameObject& root);
  // Last in the scene, over everything else; the card takes every touch while it shows. The
  // toast sits under the top bar (Layout::kToastCentre). A buy the coins do not cover nudges
  // the first of the scene's free-coins buttons, `coinsOffers`, that a tap reaches.
  static void Overlays(UiFactory& ui, platform::GameObject& root, ads::AdsManager& manager,
                       const std::vector<platform::Animator*>& coinsOffers);
};

}  // namespace tumblor
