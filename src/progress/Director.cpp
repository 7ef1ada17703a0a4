#include "progress/Director.h"

#include "platform/Context.h"
#include "progress/AppPathConfig.h"

namespace tumblor {

namespace {
struct DirectorShared {
  platform::Ref<Director> instance;
};
// A Director registers with the run it belongs to, named rather than taken as the current one.
DirectorShared& Shared(platform::Context& run) { return run.Global<DirectorShared>(); }

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}
}  // namespace

Director* Director::Instance() {
  if (!platform::Context::HasCurrent()) return nullptr;
  return Shared(platform::Context::Current()).instance.Get();
}

// ---- Start-up ------------------------------------------------------------------------------

void Director::Awake() {
  // While another Director is live, this one stays unregistered but still runs the rest of the
  // start-up on its own screens.
  auto& shared = Shared(Ctx());
  if (!shared.instance) shared.instance = this;
  isSound = true;
  if (TapToPlayScreen) TapToPlayScreen->SetActive(true);
  InstantiatePlayArea();
  if (collectScreen) collectScreen->SetActive(true);
}

void Director::Start() {
  AppPathConfig::Init();
  OpenRewardScreen();
}

platform::GameObject* Director::InstantiatePlayArea() {
  return Ctx().Instantiate(playArea, playAreaParent ? playAreaParent.Get() : &Ctx().SceneRoot());
}

bool Director::IsRewardClaimedToday() const {
  // Anything that is not a "dd/MM/yy" date counts as another day.
  auto claimed = StoredKeys::ReadDate(Ctx(), StoredKeys::REWARDTIME);
  if (!claimed) return false;
  // Calendar dates are compared, not elapsed hours: a reward claimed at 23:59 no longer counts as
  // claimed one minute later.
  auto today = Ctx().Clock().Now();
  return claimed->year == today.year && claimed->month == today.month && claimed->day == today.day;
}

void Director::OpenRewardScreen() {
  if (menuBtn) menuBtn->SetActive(false);
  if (closeBtn) closeBtn->SetActive(true);
  if (IsRewardClaimedToday()) {
    if (menuBtn) menuBtn->SetActive(true);
    if (closeBtn) closeBtn->SetActive(false);
    return;
  }
  // The reward stands in place of the tap-to-play cover: the tap that closes it, or its
  // COLLECT, is the one the cover would have taken, so the board is ready behind it.
  if (TapToPlayScreen) TapToPlayScreen->SetActive(false);
  if (RewardScreen) RewardScreen->SetActive(true);
}

void Director::TapToPlay() {
  if (TapToPlayScreen) TapToPlayScreen->SetActive(false);
  Call(tapToPlayAd);
}

void Director::InitPlayService() { Call(startPlayServices); }

}  // namespace tumblor
