#pragma once
// The collect pop-up: it shows every payout of the meta layer, and coins paid elsewhere (the
// rewarded +100, through EventManager), once they are credited: it credits nothing itself, so
// a pop-up closed, cut short or never seen costs the player nothing. Paid coins fly from the
// pop-up to the coin counter. It registers itself when created and hides
// at once; its animation ends it (StopCollectAnim).
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace tumblor {

class CollectScreen : public platform::Component {
 public:
  static CollectScreen* Instance();

  platform::Ref<platform::GameObject> diamondCollect, hammerCollect, settingCollect;
  platform::Ref<platform::Text> collectValue;
  // The coins that fly to `coinTarget` (the counter's icon): the children of `coinFlight`,
  // which sits above everything and outside the pop-up, whose animation would scale them.
  platform::Ref<platform::GameObject> coinFlight, coinTarget;

  void ShowCoins(std::int32_t num);
  void ShowHammers(std::int32_t num);
  void ShowSwaps(std::int32_t num);
  void StopAnim();
  void Awake() override;

 private:
  void Show(platform::Ref<platform::GameObject>& picture, std::int32_t num);
  void FlyCoins();
};

}  // namespace tumblor
