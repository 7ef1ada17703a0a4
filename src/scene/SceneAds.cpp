/*
 * Puts the ad manager into a scene and builds what is drawn for ads: the loading cover, the toast
 * bubble, and the simulated ads' banner and card. Manager comes first, because Overlays needs the
 * manager it returns and gives it the cover. The builders create the nodes and leave pointers to
 * the changeable parts in the components that use them. The cover, the banner and the card start
 * hidden.
 */
#include "scene/SceneAds.h"

#include "platform/Translator.h"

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

// The fill takes taps across the whole screen, so nothing beneath can be pressed while the cover
// is up.
GameObject& BuildLoadingCover(UiFactory& ui, GameObject& root) {
  auto& cover = ui.Stretch(root, "AdLoading");
  ui.Fill(cover, Palette::kOverlay, {}, true).reachesWindowEdges = true;
  ui.Label(cover, "Text", N_("Loading..."), Layout::kScreenCentre, {800, 120}, 70, Palette::kWhite);
  cover.SetActive(false);
  return cover;
}

// The components live on the full-screen holder and ToastView gets the bubble separately, so the
// bubble can be switched off without disabling them.
void BuildToast(UiFactory& ui, GameObject& root, const std::vector<platform::Animator*>& coinsOffers) {
  auto& holder = ui.Stretch(root, "Toast");
  holder.AddComponent<ShowToast>();
  holder.AddComponent<SaveToasts>();
  auto& coinToasts = holder.AddComponent<CoinToasts>();
  // Keeps the scene's order, on which the choice of button to nudge depends. Each pointer is
  // dereferenced, so the list must not contain null.
  for (platform::Animator* offer : coinsOffers) coinToasts.offers.emplace_back(*offer);
  auto& view = holder.AddComponent<ToastView>();
  const platform::Vec2 size = Layout::kToastSize;
  constexpr float kRim = 5;
  auto& bubble = ui.Node(holder, "Bubble", Layout::kToastCentre, size);
  ui.Fill(bubble, Palette::kToastRim, UiFactory::Rounded(0.5f));
  // Ten smaller in each direction than the bubble, which leaves a rim of 5 in the bubble's own
  // colour.
  auto& face = ui.Node(bubble, "Face", size / 2, {size.x - 2 * kRim, size.y - 2 * kRim});
  ui.Fill(face, Palette::kToast, UiFactory::Rounded(0.5f));
  view.label = &ui.Label(bubble, "Text", "", size / 2, {size.x - 40, size.y - 20}, 42, Palette::kWhite);
  view.toast = &bubble;
}

// The ad slots' house ads (SimulatedAdViews): the game's own themes and modes.
SimulatedAdViews::Words HouseAdWords() {
  // Designated initializers must follow the order in which Words declares its fields. The
  // {seconds} patterns are stored as they are, to be filled in when shown.
  return {.themeKind = N_("A THEME FOR YOUR BOARD"),
          .modeKind = N_("ANOTHER WAY TO PLAY"),
          .themeWhere = N_("in the menu: THEMES"),
          .modeWhere = N_("in the menu: MODES"),
          // TRANSLATORS: {seconds} is the seconds left of the ad.
          .interstitialSeconds = N_("{seconds} s"),
          .rewardedSeconds = N_("Your reward in {seconds} s"),
          .rewardedNote = N_("Closing early pays no reward")};
}

void BuildHouseBanner(UiFactory& ui, GameObject& holder, SimulatedAdViews& views) {
  auto& banner = ui.Node(holder, "SimulatedBanner", {540, 0}, {1080, 150});
  // With the pivot in the middle of the lower edge, y 0 is the banner's foot and it extends 150
  // upwards.
  banner.Rect().pivot = {0.5f, 0};
  // Docked at the window's foot (SimulatedAdViews), below the canvas in a taller window.
  ui.Fill(banner, Palette::kAdBanner, {}, true).reachesWindowEdges = true;
  // The bricks are centred at x 80, 164 and 248, so the last ends at 282, just before the text's
  // box begins at 300.
  for (int i = 0; i < 3; ++i) {
    auto& brick = ui.Node(banner, "Brick", {80 + i * 84.0f, 75}, {68, 68});
    auto& image = ui.Fill(brick, Palette::kWhite, UiFactory::Rounded(0.2f));
    image.overBars = true;
    views.bannerBricks.emplace_back(image);
  }
  views.bannerText = &ui.Label(banner, "Text", "", {680, 75}, {760, 110}, 44, Palette::kAdText);
  views.bannerText->overBars = true;
  banner.SetActive(false);
  views.banner = &banner;
}

// The preview board: kPreviewColumns x kPreviewRows cells on the offer's field colour.
void BuildPreview(UiFactory& ui, GameObject& card, SimulatedAdViews& views) {
  constexpr float kCell = 130, kGap = 16;
  constexpr platform::Vec2 kSize{760, 480};
  auto& preview = ui.Node(card, "Preview", {540, 1040}, kSize);
  views.previewField = &ui.Fill(preview, Palette::kWhite, UiFactory::Rounded(0.06f));
  // A row of n cells has n - 1 gaps, hence the one gap taken off; half a cell turns the left edge
  // into a centre. Four columns, for example, would take 568 of the 760, leave 96 on each side and
  // put the first centre at 161.
  const float left = (kSize.x - (SimulatedAdViews::kPreviewColumns * (kCell + kGap) - kGap)) / 2 + kCell / 2;
  const float bottom = (kSize.y - (SimulatedAdViews::kPreviewRows * (kCell + kGap) - kGap)) / 2 + kCell / 2;
  // Cells are stored row by row from the bottom, left to right, so a cell's index is row *
  // kPreviewColumns + column.
  for (int row = 0; row < SimulatedAdViews::kPreviewRows; ++row)
    for (int column = 0; column < SimulatedAdViews::kPreviewColumns; ++column) {
      auto& cell = ui.Node(preview, "Cell", {left + column * (kCell + kGap), bottom + row * (kCell + kGap)}, {kCell, kCell});
      views.previewCells.emplace_back(ui.Fill(cell, Palette::kWhite, UiFactory::Rounded(0.18f)));
    }
}

void BuildSimulatedAdViews(UiFactory& ui, GameObject& root) {
  auto& holder = ui.Stretch(root, "SimulatedAds");
  auto& views = holder.AddComponent<SimulatedAdViews>();
  views.words = HouseAdWords();
  // The close button's handler holds this Ref and tests it, so a tap does nothing once the
  // component is gone.
  platform::Ref<SimulatedAdViews> viewsRef(views);
  BuildHouseBanner(ui, holder, views);

  // Added after the banner, so the card lies over it.
  auto& card = ui.Stretch(holder, "SimulatedAdCard");
  ui.Fill(card, Palette::kAdCard, {}, true).reachesWindowEdges = true;
  views.cardKind = &ui.Label(card, "Kind", "", {540, 1560}, {1000, 70}, 48, Palette::kAdMuted);
  views.cardName = &ui.Label(card, "Name", "", {540, 1430}, {1000, 150}, 120, Palette::kAdText);
  BuildPreview(ui, card, views);
  views.cardWhere = &ui.Label(card, "Where", "", {540, 700}, {1000, 70}, 50, Palette::kAdMuted);
  views.cardSeconds = &ui.Label(card, "Seconds", "", {540, 530}, {1000, 120}, 84, Palette::kAdText);
  views.cardNote = &ui.Label(card, "Note", "", {540, 410}, {1000, 60}, 38, Palette::kAdMuted);
  UiFactory::EscapeKey(ui.Button(card, "Close", "X", {960, 1800}, Layout::kTapSquare, [viewsRef] {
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

// The order of the three calls is the drawing order: the toast lies over the loading cover, and
// the simulated ads over both.
void SceneAds::Overlays(UiFactory& ui, GameObject& root, ads::AdsManager& manager,
                        const std::vector<platform::Animator*>& coinsOffers) {
  manager.adLoaded = &BuildLoadingCover(ui, root);
  BuildToast(ui, root, coinsOffers);
  BuildSimulatedAdViews(ui, root);
}

}  // namespace tumblor
