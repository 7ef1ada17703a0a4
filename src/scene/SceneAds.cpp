#include "scene/SceneAds.h"

#include "ads/AdsID.h"
#include "ads/AdsManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/UiFactory.h"
#include "ui/AdToasts.h"
#include "ui/CoinToasts.h"
#include "ui/SaveToasts.h"
#include "ui/ShowToast.h"
#include "ui/SimulatedAdViews.h"
#include "ui/ToastView.h"

namespace tumblor {

namespace {

using platform::GameObject;

GameObject& BuildLoadingCover(UiFactory& ui, GameObject& root) {
  auto& cover = ui.Stretch(root, "AdLoading");
  ui.Fill(cover, Palette::kOverlay, {}, true).reachesWindowEdges = true;
  ui.Label(cover, "Text", "Loading...", Layout::kScreenCentre, {800, 120}, 70, Palette::kWhite);
  cover.SetActive(false);
  return cover;
}

void BuildToast(UiFactory& ui, GameObject& root, const std::vector<platform::Animator*>& coinsOffers) {
  auto& holder = ui.Stretch(root, "Toast");
  holder.AddComponent<ShowToast>();
  holder.AddComponent<SaveToasts>();
  auto& coinToasts = holder.AddComponent<CoinToasts>();
  for (platform::Animator* offer : coinsOffers) coinToasts.offers.emplace_back(*offer);
  auto& view = holder.AddComponent<ToastView>();
  const platform::Vec2 size = Layout::kToastSize;
  constexpr float kRim = 5;
  auto& bubble = ui.Node(holder, "Bubble", Layout::kToastCentre, size);
  ui.Fill(bubble, Palette::kToastRim, UiFactory::Rounded(0.5f));
  auto& face = ui.Node(bubble, "Face", size / 2, {size.x - 2 * kRim, size.y - 2 * kRim});
  ui.Fill(face, Palette::kToast, UiFactory::Rounded(0.5f));
  view.label = &ui.Label(bubble, "Text", "", size / 2, {size.x - 40, size.y - 20}, 42, Palette::kWhite);
  view.toast = &bubble;
}

void BuildSimulatedAdViews(UiFactory& ui, GameObject& root) {
  auto& holder = ui.Stretch(root, "SimulatedAds");
  auto& views = holder.AddComponent<SimulatedAdViews>();
  platform::Ref<SimulatedAdViews> viewsRef(views);

  auto& banner = ui.Node(holder, "SimulatedBanner", {540, 0}, {1080, 150});
  banner.Rect().pivot = {0.5f, 0};
  // Docked at the window's foot (SimulatedAdViews), below the canvas in a taller window.
  ui.Fill(banner, Palette::kAdBanner, {}, true).reachesWindowEdges = true;
  auto& bannerText = ui.Stretch(banner, "Text");
  ui.Write(bannerText, "Simulated banner", 44, Palette::kAdText).overBars = true;
  banner.SetActive(false);
  views.banner = &banner;

  auto& card = ui.Stretch(holder, "SimulatedAdCard");
  ui.Fill(card, Palette::kAdCard, {}, true).reachesWindowEdges = true;
  ui.Label(card, "Title", "Simulated advertisement", {540, 1180}, {1000, 110}, 72, Palette::kAdText);
  views.cardCaption = &ui.Label(card, "Caption", "", {540, 1060}, {1000, 70}, 44, Palette::kAdMuted);
  views.cardSeconds = &ui.Label(card, "Seconds", "", {540, 860}, {600, 200}, 150, Palette::kAdText);
  ui.Label(card, "Note", "Closing early pays no reward", {540, 700}, {1000, 60}, 38, Palette::kAdMuted);
  UiFactory::EscapeKey(ui.Button(card, "Close", "X", {960, 1800}, {130, 130}, [viewsRef] {
    if (viewsRef) viewsRef->Close();
  }));
  card.SetActive(false);
  views.card = &card;
}

}  // namespace

ads::AdsManager& SceneAds::Manager(GameObject& root) {
  platform::Context& ctx = root.Ctx();
  // The ad identifiers must be in place before the ad manager is created.
  ads::AdsID::LoadAsset(ctx);
  auto& object = ctx.CreateObject("AdsManager", &root);
  auto& manager = object.AddComponent<ads::AdsManager>();
  object.AddComponent<AdToasts>();
  return manager;
}

void SceneAds::Overlays(UiFactory& ui, GameObject& root, ads::AdsManager& manager,
                        const std::vector<platform::Animator*>& coinsOffers) {
  manager.adLoaded = &BuildLoadingCover(ui, root);
  BuildToast(ui, root, coinsOffers);
  BuildSimulatedAdViews(ui, root);
}

}  // namespace tumblor
