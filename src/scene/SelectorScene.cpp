#include "scene/SelectorScene.h"

#include <string>

#include "ads/AdsSafeArea.h"
#include "game/Brick.h"
#include "game/GameController.h"
#include "game/GameSelector.h"
#include "game/NoPathWarning.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "platform/RowLayout.h"
#include "platform/Toggle.h"
#include "scene/Animations.h"
#include "scene/CelebrationScreens.h"
#include "scene/GameScene.h"
#include "scene/LandscapeLayout.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/SceneAds.h"
#include "scene/ScreenFactory.h"
#include "scene/TeachingScreens.h"
#include "scene/Templates.h"
#include "scene/UiFactory.h"
#include "themes/CoinsCounter.h"
#include "themes/MonetizeButton.h"
#include "themes/PriceLabel.h"
#include "themes/SetCameraColor.h"
#include "ui/SoundEffects.h"

namespace tumblor {

namespace {

using platform::GameObject;
using platform::Vec2;
using Type = SetThemeColor::ColorType;

// What lies over the board is placed in the board's own units, so it follows the board when
// a banner shrinks it.
Vec2 BoardMiddle() { return Layout::kSelectorBoardSize * 0.5f; }

void BuildEmptyCell(platform::Context& ctx, GameObject& root) {
  UiFactory ui(ctx);
  root.Rect().sizeDelta = {Layout::kBrickTemplateSide, Layout::kBrickTemplateSide};
  auto& image = ui.Fill(root, Palette::kWhite, UiFactory::Rounded(0.2f), true);
  ui.Themed(root, Type::Empty);
  root.AddComponent<Brick>().sprite = &image;
}

// The path-move play area: the board (whose layout the selector switches), the preview row,
// the no-path warning and the sounds. The selector sets the board size from the preset. The
// preview keeps its place under the top bar and the board shrinks when a banner lifts the
// bottom of the area.
void BuildPathMove(platform::Context& ctx, GameObject& root) {
  UiFactory ui(ctx);
  auto& rect = root.Rect();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.sizeDelta = {0, 0};
  auto& room = ui.Fitted(root, "Board", Layout::kSelectorBoardCentre, Layout::kSelectorBoardSize);
  room.Rect().keepsLeftToRight = true;
  auto& board = ui.Stretch(room, "Field");
  ui.Fill(board, Palette::kWhite, UiFactory::Rounded(0.035f));
  ui.Themed(board, Type::Field);
  auto& layouts = board.AddComponent<platform::Animator>(Animations::FieldLayouts());
  auto& preview = UiFactory::FromTop(ui.Node(root, "NextBricks", Layout::kSelectorNextBricks, {640, 170}));
  preview.AddComponent<platform::RowLayout>().spacing = 24;

  auto& controller = root.AddComponent<GameController>();
  controller.fieldTransform = &board;
  controller.fieldAnimator = &layouts;
  controller.brickTemplate = Templates::kBrick;
  controller.emptyBrickTemplate = SelectorScene::kEmptyCell;
  controller.nextBricksParent = &preview;
  controller.clickSfx = ui.SoundPlayer(root, "ClickSfx", SoundEffects::Click);
  controller.landingSfx = ui.SoundPlayer(root, "LandingSfx", SoundEffects::Landing);
  controller.mergingSfx = ui.SoundPlayer(root, "MergingSfx", SoundEffects::Merge);

  // Over the bricks, which the board holds.
  auto& warning = ui.Node(room, "NoPathWarning", BoardMiddle(), {760, 160});
  ui.Fill(warning, Palette::kOverlay, UiFactory::Rounded(0.4f));
  ui.Label(warning, "Text", N_("NO WAY THROUGH"), {380, 80}, {720, 120}, 64, Palette::kWhite);
  warning.AddComponent<platform::Animator>(Animations::Flash());
  warning.AddComponent<NoPathWarning>().gameController = &controller;
  LandscapeLayout::PlacePathMove(root);
}

void BuildTopBar(UiFactory& ui, platform::Context& ctx, GameObject& root, GameSelector& selector) {
  auto& bar = ui.Stretch(root, "TopBar");
  ui.Button(bar, "Back", N_("\u25C0 BACK"), Layout::kSelectorBack, {260, Layout::kTapSide}, [&ctx] { ctx.LoadScene(GameScene::kName); });
  auto& title = ui.Label(bar, "Title", "", {540, Layout::kSelectorBack.y}, {440, 100}, 66, Palette::kWhite);
  ui.Themed(title.Owner(), Type::Text);
  selector.title = &title;
  auto& coins = ui.Node(bar, "Coins", Layout::kSelectorCoins, {260, 100});
  ui.Fill(coins, Palette::kCoinPill, UiFactory::Rounded(0.5f));
  ui.Fill(ui.Node(coins, "Diamond", {50, 50}, {60, 60}), Palette::kDiamond, UiFactory::Diamond());
  auto& balance = ui.Label(coins, "Balance", "0", {160, 50}, {170, 80}, 54, Palette::kWhite);
  ui.Themed(balance.Owner(), Type::Text);
  balance.Owner().AddComponent<CoinsCounter>();
  ui.Counter(bar, N_("SCORE"), Layout::kSelectorScore, 260, false);
  ui.Counter(bar, N_("BEST"), Layout::kSelectorBest, 260, true);
}

// The price with its coin or ad icon, and the unlock group, over the blocked board. A price in
// videos is paid with rewarded videos through the scene's ad manager.
void BuildOffer(UiFactory& ui, GameObject& cover, GameSelector& selector) {
  auto& price = ui.Node(cover, "Price", BoardMiddle() + Vec2{0, 90}, {420, 130});
  ui.Fill(price, Palette::kDialog, UiFactory::Rounded(0.45f));
  auto& label = ui.PriceRow(price, {90, 65}, 80, {250, 65}, {240, 110}, 80);
  selector.priceLabel = &label;

  auto& monetize = ui.UnlockGroup(cover, "", BoardMiddle() - Vec2{0, 90}, {480, 150});
  monetize.priceLabel = &label;
  selector.monetizeButton = &monetize;
}

GameObject& BuildGameOver(UiFactory& ui, GameObject& cover, GameSelector& selector) {
  auto& display = ui.Node(cover, "GameOver", BoardMiddle(), {760, 420});
  ui.Fill(display, Palette::kDialog, UiFactory::Rounded(0.1f), true);
  ui.Label(display, "Title", N_("GAME OVER"), {380, 320}, {700, 110}, 80, Palette::kDialogText);
  platform::Ref<GameSelector> target(selector);
  UiFactory::KeyboardDefault(ui.Button(display, "PlayAgain", N_("PLAY AGAIN"), {380, 120}, {520, 150}, [target] {
    if (target) target->RestartCurrentGame();
  }));
  display.SetActive(false);
  return display;
}

void BuildNavigation(UiFactory& ui, GameObject& root, GameSelector& selector, int pages) {
  auto& navigation = ui.Node(root, "Navigation", {540, Layout::kSelectorNavigationY}, {1080, 160});
  selector.navigation = &navigation;
  selector.previous =
      ui.Button(navigation, "Previous", "\u25C0", {120, 80}, {160, 140}, {}).GetComponent<platform::Button>();
  selector.next = ui.Button(navigation, "Next", "\u25B6", {960, 80}, {160, 140}, {}).GetComponent<platform::Button>();
  for (int page = 0; page < pages; ++page) {
    float x = 540 + (static_cast<float>(page) - static_cast<float>(pages - 1) / 2) * 70;
    // A solid dot in the theme's text colour; the page shown lights its centre.
    auto& dot = ui.Node(navigation, "Page" + std::to_string(page), {x, 80}, {44, 44});
    ui.Fill(dot, Palette::kWhite, UiFactory::Circle());
    ui.Themed(dot, Type::Text);
    auto& on = ui.Node(dot, "On", {22, 22}, {28, 28});
    ui.Fill(on, Palette::kButton, UiFactory::Circle());
    // A page indicator only: the dots take no taps.
    auto& toggle = dot.AddComponent<platform::Toggle>();
    toggle.checkmark = &on;
    selector.toggles.push_back(&toggle);
  }
}

}  // namespace

void SelectorScene::Register(platform::Context& ctx) {
  ctx.RegisterTemplate(kEmptyCell, [&ctx](GameObject& root) { BuildEmptyCell(ctx, root); });
  ctx.RegisterTemplate(kPathMove, [&ctx](GameObject& root) { BuildPathMove(ctx, root); });
  ctx.RegisterScene(kName, [](platform::Context& c, GameObject& root) { Build(c, root); });
}

void SelectorScene::Build(platform::Context& ctx, GameObject& root) {
  ctx.SetLayouts(LandscapeLayout::For(ctx));
  UiFactory ui(ctx);
  ctx.CreateObject("Camera", &root).AddComponent<SetCameraColor>();
  auto& adsManager = SceneAds::Manager(root);
  auto& selectorObject = ctx.CreateObject("GameSelector", nullptr);
  auto& selector = selectorObject.AddComponent<GameSelector>();
  auto presets = GamePreset::Load(ctx);
  selector.gamePresets = std::move(presets.presets);
  selector.presetsError = std::move(presets.error);
  // Everything under the top bar; a banner lifts its bottom edge.
  auto& stage = ui.Stretch(root, "Stage");
  stage.AddComponent<ads::AdsSafeArea>();
  auto& gameArea = ui.Stretch(stage, "GameArea");
  selector.gameParent = &gameArea;

  // Over the board and shrunk with it.
  auto& cover = ui.Fitted(stage, "BoardCover", Layout::kSelectorBoardCentre, Layout::kSelectorBoardSize);
  auto& blocker = ui.Stretch(cover, "FieldBlocker");
  ui.Fill(blocker, {0.05f, 0.06f, 0.12f, 0.35f}, UiFactory::Rounded(0.035f), true);
  selector.fieldBlocker = &blocker;
  BuildOffer(ui, cover, selector);
  selector.gameOver = &BuildGameOver(ui, cover, selector);
  platform::Ref<GameSelector> target(selector);
  auto& restart = ui.Button(stage, "Restart", N_("\u21BB NEW GAME"), {540, Layout::kSelectorRestartY}, {460, Layout::kTapSide}, [target] {
    if (target) target->RestartCurrentGame();
  });
  selector.restartButton = &restart;
  BuildNavigation(ui, stage, selector, static_cast<int>(selector.gamePresets.size()));
  BuildTopBar(ui, ctx, root, selector);
  CelebrationScreens celebrations(ui);
  celebrations.ModePurchase(root, selector, cover, celebrations.CheerBanner(root));
  ScreenFactory screens(ctx, ui);
  TeachingScreens::PathMoveRules(screens, ui, root, selector);
  SceneAds::Overlays(ui, root, adsManager, {});
  LandscapeLayout::PlaceSelector(root);
  // Last, so that everything it shows and hides exists when it wakes.
  selectorObject.SetParent(&root);
}

}  // namespace tumblor
