#include "meta/SpinScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/Math.h"
#include "progress/Director.h"
#include "progress/StoredKeys.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {

constexpr const char* kStopRotate = "StopRotate";
constexpr int kSegments = 12;
// 0001-01-01 to 1970-01-01, and ticks per millisecond.
constexpr std::int64_t kEpochOffsetMs = 62135596800000;
constexpr std::int64_t kTicksPerMs = 10000;

struct SpinShared {
  platform::CallbackList<> stop;
};

}  // namespace

platform::CallbackList<>& SpinScreen::Stop() { return platform::Context::Current().Global<SpinShared>().stop; }

std::int64_t SpinScreen::LocalTicks(platform::Context& ctx) {
  return (ctx.Clock().NowMilliseconds() + kEpochOffsetMs) * kTicksPerMs;
}

std::string SpinScreen::FormatRemaining(float seconds) {
  const int whole = static_cast<int>(seconds);
  const int minutes = whole / 60;
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
  return buffer;
}

// ---- Cool-down -----------------------------------------------------------------------------

std::int64_t SpinScreen::LastOpenSpinTicks() const {
  return StoredKeys::ReadTicks(Ctx(), StoredKeys::LastOpenSpin).value_or(0);
}

void SpinScreen::WriteLastOpenSpin() {
  StoredKeys::Write(Ctx(), StoredKeys::LastOpenSpin, std::to_string(LocalTicks(Ctx())));
}

void SpinScreen::ShowStopButton(bool shown) {
  if (stopBtn) stopBtn->Owner().SetActive(shown);
}

void SpinScreen::OnEnable() {
  restingOnPrize_ = false;  // showing the wheel restarts its animation from the turn
  if (timerText) timerText->Owner().SetActive(true);
  stopSubscription_ = Stop().Add(*this, [this] { stop(); });
  if (stopBtn) stopBtn->interactable = false;
  ads::AdsManager::Interstitial_Google(ads::AdPlace::Wheel);
  if (!Ctx().Prefs().HasKey(StoredKeys::LastOpenSpin.name)) WriteLastOpenSpin();
  RefreshCountdown();
}

void SpinScreen::OnDisable() {
  // A prize already won is paid even if the player closes the screen before the wheel rests.
  if (stopNum != 0) stop();
  Stop().Remove(stopSubscription_);
}

void SpinScreen::Update() {
  if (stopBtn && !stopBtn->interactable) RefreshCountdown();
}

void SpinScreen::RefreshCountdown() {
  if (!stopBtn) return;
  // A clock set back before the last stop neither ends the wait nor holds it still: the stop
  // is taken as now, and the minute runs from here.
  const std::int64_t now = LocalTicks(Ctx());
  if (LastOpenSpinTicks() > now) {
    Ctx().GetLog().Warning("LastOpenSpin : ahead of the device clock, taken as now");
    WriteLastOpenSpin();
  }
  const std::int64_t elapsedMs = (now - LastOpenSpinTicks()) / kTicksPerMs;
  const float remaining = (msToWait - static_cast<float>(elapsedMs)) / 1000.0f;
  if (remaining < 0) {
    if (timerText) timerText->Owner().SetActive(false);
    stopBtn->interactable = true;
    return;
  }
  if (timerText) timerText->text = FormatRemaining(remaining);
}

// ---- Stopping ------------------------------------------------------------------------------

void SpinScreen::SpinStop() {
  ShowStopButton(false);
  platform::Ref<SpinScreen> self(this);
  ads::AdsManager::Rewarded_Google([self](bool paid) {
    if (self) self->OnStopVideo(paid);
  });
}

void SpinScreen::OnStopVideo(bool paid) {
  Ctx().GetLog().Info(std::string("Rewarded_Google : ") + (paid ? "True" : "False"));
  if (!paid) {
    ShowStopButton(true);
    return;
  }
  stopNum = Ctx().Rng().Range(1, kSegments + 1);
  auto* animator = wheel ? wheel->GetComponent<platform::Animator>() : nullptr;
  // With the screen closed there is no wheel to watch: the prize is paid at once.
  if (!IsActiveAndEnabled() || !animator || !animator->IsActiveAndEnabled()) {
    stop();
    return;
  }
  animator->SetInteger(kStopRotate, stopNum);
}

void SpinScreen::stop() {
  WriteLastOpenSpin();
  Ctx().GetLog().Info("Stop");
  payout.ShowPopup();
  if (timerText) timerText->Owner().SetActive(true);
  if (stopBtn) stopBtn->interactable = false;
  // The full wait at once, not the last wait's "00:00" for a frame.
  RefreshCountdown();
  ShowStopButton(true);
  const std::int32_t segment = std::exchange(stopNum, 0);
  // Names the segment for anyone reading the run back; the pop-up shows only the amount.
  Ctx().GetLog().Info("Wheel segment " + std::to_string(segment));
  PayPrize(segment);
  if (wheel) {
    if (auto* animator = wheel->GetComponent<platform::Animator>()) animator->SetInteger(kStopRotate, 0);
    restingOnPrize_ = true;
    Ctx().Routines().Start(*this, TurnAgainWhenReady());
  }
}

platform::Routine SpinScreen::TurnAgainWhenReady() {
  co_await platform::WaitUntil{[this] { return !restingOnPrize_ || !stopBtn || stopBtn->interactable; }};
  // A screen shown anew has turned the wheel already.
  if (!std::exchange(restingOnPrize_, false) || !wheel) co_return;
  // Hiding and showing the wheel restarts its animation from the turning state.
  wheel->SetActive(false);
  wheel->SetActive(true);
}

void SpinScreen::PayPrize(std::int32_t segment) {
  switch (segment) {
    case 1:
      // The pop-up shows 500; another 500 go straight to the balance.
      payout.Diamonds(500);
      UserProgress::Current().SetCoins(platform::SaturatingAdd(UserProgress::Current().Coins(), 500));
      break;
    case 2: payout.Diamonds(300); break;
    case 3: payout.Settings(4); break;
    case 4: payout.Diamonds(50); break;
    case 5: payout.Diamonds(25); break;
    case 6: payout.Hammers(4); break;
    case 7: payout.Diamonds(10); break;
    case 8: payout.Diamonds(100); break;
    case 9: payout.Settings(1); break;
    case 10: payout.Diamonds(1); break;
    case 11: payout.Diamonds(5); break;
    case 12: payout.Hammers(1); break;
    default:
      payout.HidePopup();
      return;
  }
  // Every prize the wheel pays counts towards the spin quest.
  if (auto* d = Director::Instance()) d->gs_Complete1SpinQuest(platform::SaturatingAdd(d->gs_Complete1SpinQuest(), 1));
}

}  // namespace tumblor
