#include "powers/CollectScreen.h"

#include <algorithm>
#include <limits>

#include "platform/Context.h"
#include "progress/Director.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
struct CollectShared {
  platform::Ref<CollectScreen> instance;
};
// The pop-up can wake while another run is the current one, so it registers with its own.
CollectShared& Shared(platform::Context& run) { return run.Global<CollectShared>(); }

// A balance plus a payout, held at the limits of its 32 bits rather than wrapping round.
std::int32_t Credited(std::int32_t balance, std::int32_t num) {
  using Limits = std::numeric_limits<std::int32_t>;
  std::int64_t sum = static_cast<std::int64_t>(balance) + num;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}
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
  progress.SetCoins(Credited(progress.Coins(), num));
}

void CollectScreen::HammerCollect(std::int32_t num) {
  Show(hammerCollect, num);
  if (auto* director = Director::Instance()) director->gs_HammerPower(Credited(director->gs_HammerPower(), num));
}

void CollectScreen::SettingCollect(std::int32_t num) {
  Show(settingCollect, num);
  if (auto* director = Director::Instance()) director->gs_SettingPower(Credited(director->gs_SettingPower(), num));
}

void CollectScreen::StopAnim() {
  for (auto* picture : {&diamondCollect, &hammerCollect, &settingCollect})
    if (*picture) (*picture)->SetActive(false);
  Owner().SetActive(false);
}

}  // namespace tumblor
