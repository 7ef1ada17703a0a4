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
#include "platform/SaveTogether.h"
#include "progress/Director.h"
#include "progress/StoredKeys.h"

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
  // Absent, or not ticks at all (read as absent): the first wait starts now.
  if (!StoredKeys::ReadTicks(Ctx(), StoredKeys::LastOpenSpin)) WriteLastOpenSpin();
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
  StopOn(Ctx().Rng().Range(1, kSegments + 1));
}

void SpinScreen::StopOn(std::int32_t segment) {
  stopNum = segment;
  PayPrize(stopNum);
  auto* animator = wheel ? wheel->GetComponent<platform::Animator>() : nullptr;
  // With the screen closed there is no wheel to watch: the prize is paid at once.
  if (!IsActiveAndEnabled() || !animator || !animator->IsActiveAndEnabled()) {
    stop();
    return;
  }
  animator->SetInteger(kStopRotate, stopNum);
}

void SpinScreen::stop() {
  // The wait runs from the wheel's rest.
  WriteLastOpenSpin();
  Ctx().GetLog().Info("Stop");
  if (timerText) timerText->Owner().SetActive(true);
  if (stopBtn) stopBtn->interactable = false;
  // The full wait at once, not the last wait's "00:00" for a frame.
  RefreshCountdown();
  ShowStopButton(true);
  const std::int32_t segment = std::exchange(stopNum, 0);
  // Names the segment for anyone reading the run back; the pop-up shows only the amount.
  Ctx().GetLog().Info("Wheel segment " + std::to_string(segment));
  payout.Show(PrizeOf(segment).shown);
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

SpinScreen::Prize SpinScreen::PrizeOf(std::int32_t segment) {
  auto same = [](Reward reward) { return Prize{reward, reward}; };
  switch (segment) {
    // The pop-up shows 500; another 500 go straight to the balance.
    case 1: return {{.coins = 1000}, {.coins = 500}};
    case 2: return same({.coins = 300});
    case 3: return same({.swaps = 4});
    case 4: return same({.coins = 50});
    case 5: return same({.coins = 25});
    case 6: return same({.hammers = 4});
    case 7: return same({.coins = 10});
    case 8: return same({.coins = 100});
    case 9: return same({.swaps = 1});
    case 10: return same({.coins = 1});
    case 11: return same({.coins = 5});
    case 12: return same({.hammers = 1});
    default: return {};
  }
}

void SpinScreen::PayPrize(std::int32_t segment) {
  platform::SaveTogether together(Ctx().Prefs());
  WriteLastOpenSpin();
  PrizeOf(segment).paid.PayInto(Ctx());
  // Every prize the wheel pays counts towards the spin quest.
  if (auto* d = Director::Instance()) d->gs_Complete1SpinQuest(platform::SaturatingAdd(d->gs_Complete1SpinQuest(), 1));
}

}  // namespace tumblor
