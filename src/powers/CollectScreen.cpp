#include "powers/CollectScreen.h"

#include "platform/Context.h"
#include "platform/Math.h"
#include "progress/Director.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
struct CollectShared {
  platform::Ref<CollectScreen> instance;
};
// The pop-up registers with its own run, named rather than taken as the current one.
CollectShared& Shared(platform::Context& run) { return run.Global<CollectShared>(); }

}  // namespace

CollectScreen* CollectScreen::Instance() { return Shared(platform::Context::Current()).instance.Get(); }

void CollectScreen::Awake() {
  auto& shared = Shared(Ctx());
  if (!shared.instance) shared.instance = this;
  Owner().SetActive(false);
}

void CollectScreen::Show(platform::Ref<platform::GameObject>& picture, std::int32_t num) {
  Owner().SetActive(true);
  if (picture) picture->SetActive(true);
  if (collectValue) collectValue->text = std::to_string(num);
}

void CollectScreen::DiamondCollect(std::int32_t num) {
  Show(diamondCollect, num);
  auto& progress = UserProgress::Current();
  progress.SetCoins(platform::SaturatingAdd(progress.Coins(), num));
}

void CollectScreen::HammerCollect(std::int32_t num) {
  Show(hammerCollect, num);
  if (auto* director = Director::Instance()) director->gs_HammerPower(platform::SaturatingAdd(director->gs_HammerPower(), num));
}

void CollectScreen::SettingCollect(std::int32_t num) {
  Show(settingCollect, num);
  if (auto* director = Director::Instance()) director->gs_SettingPower(platform::SaturatingAdd(director->gs_SettingPower(), num));
}

void CollectScreen::StopAnim() {
  for (auto* picture : {&diamondCollect, &hammerCollect, &settingCollect})
    if (*picture) (*picture)->SetActive(false);
  Owner().SetActive(false);
}

}  // namespace tumblor
