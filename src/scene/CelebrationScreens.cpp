/*
 * Builds the celebrations and wires them to the events that set them off. The banner and the glow
 * are made once and kept hidden; their clips start when they are shown. The cheer has to be built
 * first, because the wiring methods take it and play it from their handlers. Those handlers hold
 * Refs to scene objects and work out tiles and titles when the event comes. One cheer can serve
 * every event, while each purchase wiring builds a glow of its own.
 */
#include "scene/CelebrationScreens.h"

#include <cmath>
#include <string>

#include "game/GameSelector.h"
#include "meta/QuestScreen.h"
#include "meta/StartFormScreen.h"
#include "platform/Translator.h"
#include "platform/Animator.h"
#include "scene/Animations.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/RewardScreens.h"
#include "themes/MonetizeButton.h"
#include "themes/ScoreCounter.h"
#include "themes/ThemeController.h"
#include "themes/ThemePanel.h"
#include "ui/NewBestCelebration.h"

namespace tumblor {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr const char* kNewBest = N_("\u2605 NEW BEST \u2605");
constexpr const char* kUnlocked = N_("\u2605 UNLOCKED \u2605");
constexpr const char* kBigStart = N_("\u2605 BIG START \u2605");
constexpr const char* kQuestDone = N_("\u2605 QUEST COMPLETE \u2605");

// Interface motion: it plays on while a dialog has stopped game time.
void Animate(GameObject& object, std::shared_ptr<const platform::AnimatorController> controller) {
  object.AddComponent<platform::Animator>(std::move(controller)).unscaledTime = true;
}

}  // namespace

void CelebrationScreens::Sparks(GameObject& holder, Vec2 from, Vec2 travel) {
  constexpr int kSparks = 8;
  const Vec2 middle{holder.Rect().sizeDelta.x / 2, holder.Rect().sizeDelta.y / 2};
  for (int i = 0; i < kSparks; ++i) {
    // The half step puts the first star at 22.5 degrees and the others 45 apart, so none flies
    // straight along an axis. With a travel of 260 both ways, the first goes about 240 across and
    // 100 up.
    const float angle = 2 * 3.14159265f * (i + 0.5f) / kSparks;
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    auto& spark = ui_.Label(holder, "Spark", "\u2605", middle, {80, 80}, 64, Palette::kStar).Owner();
    // With both anchors at the holder's centre, the position is an offset from there, so the burst
    // stays centred if the holder changes size.
    spark.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    spark.Rect().anchoredPosition = {from.x * direction.x, from.y * direction.y};
    Animate(spark, Animations::Flourish(Animations::SparkClip({travel.x * direction.x, travel.y * direction.y})));
  }
}

Cheer& CelebrationScreens::CheerBanner(GameObject& root) {
  const Vec2 size = Layout::kCheerSize;
  auto& holder = ui_.Node(root, "Cheer", Layout::kCheerCentre, size);
  Animate(holder, Animations::Flourish(Animations::CheerClip()));
  // A deeper edge under the face, so that the banner stands off any board or card.
  auto& edge = ui_.Node(holder, "Edge", {size.x / 2, size.y / 2 - 12}, size);
  ui_.Fill(edge, Palette::kSelection, UiFactory::Rounded(0.4f));
  ui_.Fill(ui_.Stretch(holder, "Face"), Palette::kStar, UiFactory::Rounded(0.4f));
  auto& cheer = holder.AddComponent<Cheer>();
  cheer.headline = &ui_.Label(holder, "Headline", "", {size.x / 2, 158}, {size.x - 80, 100}, 76, Palette::kDialogText);
  cheer.detail = &ui_.Label(holder, "Detail", "", {size.x / 2, 66}, {size.x - 80, 64}, 46, Palette::kDialogText);
  Sparks(holder, {size.x / 2 - 60, size.y / 2 - 30}, {110, 110});
  holder.AddComponent<Flourish>();
  // Hidden last, once the parts are in place; showing it is what starts the clips.
  holder.SetActive(false);
  return cheer;
}

NewBestCelebration& CelebrationScreens::NewBest(GameObject& topBar, Cheer& cheer) {
  auto& celebration = topBar.AddComponent<NewBestCelebration>();
  GameObject* bestValue = topBar.FindChild("BESTValue");
  GameObject* scoreValue = topBar.FindChild("SCOREValue");
  // Without both counters the component is returned unwired: no counter pops and no cheer is
  // hooked up.
  if (!bestValue || !scoreValue) return celebration;
  // Must come before the GetComponent below, which picks up this Animator for the pop.
  Animate(*bestValue, Animations::Pop());
  celebration.score = scoreValue->GetComponent<ScoreCounter>();
  celebration.bestCounter = bestValue->GetComponent<platform::Animator>();
  platform::Ref<Cheer> cheerRef(cheer);
  // The banner presents the event's number as the best that was beaten, so it has to be the
  // earlier best, not the new score.
  celebration.BestPassed.Add(cheer, [cheerRef](std::int32_t best) {
    cheerRef->Play(kNewBest,
                   platform::Translator::Filled(N_("Your best was {score}"), {{"score", std::to_string(best)}}));
  });
  return celebration;
}

Flourish& CelebrationScreens::PurchaseFlourish(GameObject& root) {
  auto& holder = ui_.Node(root, "PurchaseFlourish", Layout::kScreenCentre, {200, 200});
  // Only its length: the parts below carry the motion.
  Animate(holder, Animations::Flourish(platform::AnimationClip(Animations::kPurchaseSeconds)));
  auto& glow = ui_.Stretch(holder, "Glow");
  ui_.Fill(glow, Palette::kStar, UiFactory::Rounded(0.2f));
  Animate(glow, Animations::Flourish(Animations::GlowClip()));
  // No starting radii: these stars all leave from the centre, while the cheer's start on an
  // ellipse inside its edge.
  Sparks(holder, {}, {260, 260});
  auto& flourish = holder.AddComponent<Flourish>();
  holder.SetActive(false);
  return flourish;
}

void CelebrationScreens::Purchase(GameObject& root, ThemePanel& themes, StartFormScreen& startForm, Cheer& cheer) {
  Flourish& flourish = PurchaseFlourish(root);
  platform::Ref<Flourish> flourishRef(flourish);
  platform::Ref<Cheer> cheerRef(cheer);
  platform::Ref<GameObject> tiles(themes.themePreviewParent);
  ThemeController::Instance().ThemePurchased.Add(flourish, [flourishRef, cheerRef, tiles](const ThemePreset& bought) {
    // The tile is found by the preset's untranslated name at the moment of purchase. With no such
    // tile the glow is skipped and the cheer still plays; the translated name is for the banner
    // only.
    if (GameObject* tile = tiles ? tiles->FindChild(bought.name) : nullptr) flourishRef->PlayOver(*tile);
    const std::string name = platform::Translator::Text(bought.name);
    if (cheerRef) cheerRef->Play(kUnlocked, platform::Translator::Filled(N_("{name} theme"), {{"name", name}}));
  });
  // The option is named by its number.
  startForm.NumberBought.Add(flourish, [flourishRef, cheerRef](const GameObject& option) {
    flourishRef->PlayOver(option);
    if (cheerRef)
      cheerRef->Play(kBigStart, platform::Translator::Filled(N_("Your first brick: {number}"), {{"number", option.Name()}}));
  });
}

void CelebrationScreens::QuestReward(QuestScreen& quests, Cheer& cheer) {
  platform::Ref<Cheer> cheerRef(cheer);
  quests.Claimed.Add(cheer, [cheerRef](int row) { cheerRef->Play(kQuestDone, RewardScreens::QuestTitle(row)); });
}

void CelebrationScreens::ModePurchase(GameObject& root, GameSelector& selector, GameObject& board, Cheer& cheer) {
  // Without an unlock button there is no purchase to listen for, so not even the hidden glow is
  // built.
  if (!selector.monetizeButton) return;
  Flourish& flourish = PurchaseFlourish(root);
  platform::Ref<Flourish> flourishRef(flourish);
  platform::Ref<Cheer> cheerRef(cheer);
  platform::Ref<GameObject> boardRef(board);
  // The page's title names the mode on offer.
  platform::Ref<platform::Text> title = selector.title;
  // The title is read when the purchase completes, so it names the mode shown at that moment. A
  // missing title leaves the banner's second line empty, and a missing board drops only the glow.
  selector.monetizeButton->PurchaseComplete.Add(flourish, [flourishRef, cheerRef, boardRef, title] {
    if (boardRef) flourishRef->PlayOver(*boardRef);
    if (cheerRef)
      cheerRef->Play(kUnlocked, title ? platform::Translator::Filled(N_("{name} mode"), {{"name", title->Shown()}}) : "");
  });
}

}  // namespace tumblor
