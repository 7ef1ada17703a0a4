/*
 * Builds the celebrations ahead of time and leaves them inactive, then connects them to whatever
 * sets them off. NewBest fills in a NewBestCelebration component with the score counter, the BEST
 * animator and the banner. Purchase and ModePurchase each make their own flourish through
 * PurchaseFlourish and subscribe to purchase events, whose handlers play it over the item bought.
 * The handlers hold platform::Ref handles instead of plain references.
 */
#include "scene/CelebrationScreens.h"

#include <cmath>

#include "meta/StartFormScreen.h"
#include "platform/Animator.h"
#include "scene/Animations.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "themes/MonetizeButton.h"
#include "themes/ScoreCounter.h"
#include "themes/ThemeController.h"
#include "themes/ThemePanel.h"
#include "ui/NewBestCelebration.h"

namespace tumblor {

using platform::GameObject;
using platform::Vec2;

namespace {

// Interface motion: it plays on while a dialog has stopped game time.
void Animate(GameObject& object, std::shared_ptr<const platform::AnimatorController> controller) {
  object.AddComponent<platform::Animator>(std::move(controller)).unscaledTime = true;
}

}  // namespace

void CelebrationScreens::NewBest(GameObject& root, GameObject& topBar) {
  GameObject* bestValue = topBar.FindChild("BESTValue");
  GameObject* scoreValue = topBar.FindChild("SCOREValue");
  // The top bar must already hold both counters when this runs; with either one absent, no banner
  // is made and no celebration component is added.
  if (!bestValue || !scoreValue) return;
  Animate(*bestValue, Animations::Pop());

  // Under the BEST counter, over the top of the board, kept clear of the right edge.
  constexpr Vec2 kSize{380, 96};
  // This puts the centre at x 860, so the banner's right edge is at 1050 of 1080; centred on the
  // counter's own x of 930 it would reach 1120 and be cut off.
  auto& banner = UiFactory::FromTop(ui_.Node(root, "NewBest", {Layout::kBest.x - 70, Layout::kBest.y - 125}, kSize));
  ui_.Fill(banner, Palette::kStar, UiFactory::Rounded(0.5f));
  ui_.Label(banner, "Text", "\u2605 NEW BEST \u2605", {kSize.x / 2, kSize.y / 2}, {kSize.x - 30, 80}, 48,
            Palette::kDialogText);
  Animate(banner, Animations::Flourish(Animations::BannerClip()));
  auto& flourish = banner.AddComponent<Flourish>();
  banner.SetActive(false);

  // The component sits on the top bar and not on the banner, which has just been made inactive.
  auto& celebration = topBar.AddComponent<NewBestCelebration>();
  celebration.score = scoreValue->GetComponent<ScoreCounter>();
  celebration.bestCounter = bestValue->GetComponent<platform::Animator>();
  celebration.flourish = &flourish;
}

Flourish& CelebrationScreens::PurchaseFlourish(GameObject& root) {
  auto& holder = ui_.Node(root, "PurchaseFlourish", Layout::kScreenCentre, {200, 200});
  // Only its length: the parts below carry the motion.
  Animate(holder, Animations::Flourish(platform::AnimationClip(Animations::kPurchaseSeconds)));
  auto& glow = ui_.Stretch(holder, "Glow");
  ui_.Fill(glow, Palette::kStar, UiFactory::Rounded(0.2f));
  Animate(glow, Animations::Flourish(Animations::GlowClip()));
  constexpr int kSparks = 8;
  constexpr float kTravel = 260;
  for (int i = 0; i < kSparks; ++i) {
    // The half step turns the ring so that no spark flies straight up or sideways: the first
    // leaves at 22.5 degrees, travelling about (240, 100), and the rest follow 45 degrees apart.
    const float angle = 2 * 3.14159265f * (i + 0.5f) / kSparks;
    auto& spark = ui_.Label(holder, "Spark", "\u2605", {100, 100}, {80, 80}, 64, Palette::kStar).Owner();
    // Anchored to the holder's middle with no offset, so the spark starts from the centre whatever
    // the holder's size.
    spark.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    spark.Rect().anchoredPosition = {};
    Animate(spark, Animations::Flourish(Animations::SparkClip({kTravel * std::cos(angle), kTravel * std::sin(angle)})));
  }
  auto& flourish = holder.AddComponent<Flourish>();
  holder.SetActive(false);
  return flourish;
}

void CelebrationScreens::Purchase(GameObject& root, ThemePanel& themes, StartFormScreen& startForm) {
  Flourish& flourish = PurchaseFlourish(root);
  platform::Ref<Flourish> flourishRef(flourish);
  platform::Ref<GameObject> tiles(themes.themePreviewParent);
  // The tile is looked up by the preset's name, so tile objects must be named after their themes;
  // if the tile or its parent is gone, nothing plays.
  ThemeController::Instance().ThemePurchased.Add(flourish, [flourishRef, tiles](const ThemePreset& bought) {
    if (GameObject* tile = tiles ? tiles->FindChild(bought.name) : nullptr) flourishRef->PlayOver(*tile);
  });
  startForm.NumberBought.Add(flourish, [flourishRef](const GameObject& option) { flourishRef->PlayOver(option); });
}

void CelebrationScreens::ModePurchase(GameObject& root, MonetizeButton& unlock, GameObject& board) {
  Flourish& flourish = PurchaseFlourish(root);
  platform::Ref<Flourish> flourishRef(flourish);
  platform::Ref<GameObject> boardRef(board);
  unlock.PurchaseComplete.Add(flourish, [flourishRef, boardRef] {
    if (boardRef) flourishRef->PlayOver(*boardRef);
  });
}

}  // namespace tumblor
