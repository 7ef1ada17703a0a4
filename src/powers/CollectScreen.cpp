/*
 * Shows the collect pop-up with one picture and an amount, and for coins also sends coin pictures
 * flying to the counter. Awake registers the instance for its run, listens for paid coins and
 * hides the pop-up. The ShowX methods go through Show, which makes it visible again, and StopAnim
 * hides it along with its pictures.
 */
#include "powers/CollectScreen.h"

#include "platform/Context.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "progress/EventManager.h"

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
  // The first pop-up stays registered while it exists; a later one doesn't replace it.
  if (!shared.instance) shared.instance = this;
  EventManager::AddListener_CoinsPaid(*this, [this](int num) { ShowCoins(num); });
  Owner().SetActive(false);
}

void CollectScreen::Show(platform::Ref<platform::GameObject>& picture, std::int32_t num) {
  Owner().SetActive(true);
  if (picture) picture->SetActive(true);
  if (collectValue) collectValue->text = std::to_string(num);
}

void CollectScreen::ShowCoins(std::int32_t num) {
  Show(diamondCollect, num);
  FlyCoins();
}

void CollectScreen::FlyCoins() {
  // Without these objects the flight is skipped, and the pop-up still shows the amount.
  if (!coinFlight || !coinTarget || !diamondCollect) return;
  auto& tweens = Ctx().Tweens();
  const platform::Vec2 from = diamondCollect->Rect().WorldPosition(), to = coinTarget->Rect().WorldPosition();
  // The number of flying coins is the number of child pictures, whatever amount was paid.
  const int coins = coinFlight->ChildCount();
  for (int i = 0; i < coins; ++i) {
    platform::GameObject& coin = *coinFlight->Child(i);
    // A coin may still be flying from an earlier payout; that tween must not go on moving it.
    tweens.KillAllOf(coin);
    // Fanned out round the pop-up's coin, then one after another into the counter.
    const float spread = static_cast<float>(i) - static_cast<float>(coins - 1) / 2;
    // With five coins, spread runs from -2 to 2, so they start 68 left to 68 right of the centre,
    // alternately 20 to either side vertically.
    coin.Rect().SetWorldPosition({from.x + spread * 34, from.y + (i % 2 ? 20.0f : -20.0f)});
    coin.SetActive(true);
    platform::Ref<platform::GameObject> flown(coin);
    // The flights start together but last 0.45, 0.52, 0.59 seconds and so on, so the coins land
    // 0.07 seconds apart.
    tweens.Start(platform::TweenMotion::WorldPosition(coin, to,
                                                      {.duration = 0.45f + 0.07f * static_cast<float>(i),
                                                       .ease = platform::Ease::InQuad,
                                                       .onComplete = [flown] {
                                                         if (flown) flown->SetActive(false);
                                                       }}));
  }
}

void CollectScreen::ShowHammers(std::int32_t num) { Show(hammerCollect, num); }

void CollectScreen::ShowSwaps(std::int32_t num) { Show(settingCollect, num); }

void CollectScreen::StopAnim() {
  // Which picture was shown isn't remembered, so all three are hidden. Coins in flight are left
  // alone and hide themselves on landing.
  for (auto* picture : {&diamondCollect, &hammerCollect, &settingCollect})
    if (*picture) (*picture)->SetActive(false);
  Owner().SetActive(false);
}

}  // namespace tumblor
