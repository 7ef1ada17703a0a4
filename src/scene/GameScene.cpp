#include "scene/GameScene.h"

#include "ads/AD_UnityAds.h"
#include "ads/AdsManager.h"
#include "ads/AdsSafeArea.h"
#include "game/GameController_Tumblor.h"
#include "meta/QuestScreen.h"
#include "meta/StartFormScreen.h"
#include "meta/clock/Veritime.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Toggle.h"
#include "powers/CollectScreen.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"
#include "services/GoogleLeaderBoard.h"
#include "services/PlayGamesPlatform.h"
#include "scene/Animations.h"
#include "scene/CelebrationScreens.h"
#include "scene/LandscapeLayout.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/RewardScreens.h"
#include "scene/SceneAds.h"
#include "scene/ScreenFactory.h"
#include "scene/ServiceScreens.h"
#include "scene/Templates.h"
#include "scene/UiFactory.h"
#include "themes/CoinsCounter.h"
#include "themes/SetCameraColor.h"
#include "themes/ThemePanel.h"
#include "ui/HidesWhileOpen.h"
#include "ui/MenuScreen.h"
#include "ui/NewBestCelebration.h"
#include "ui/TopPanel.h"

namespace tumblor {

namespace {

using platform::GameObject;
using platform::Vec2;
using Type = SetThemeColor::ColorType;

// Three bars, drawn as shapes so the icon needs no font.
void MenuIcon(UiFactory& ui, GameObject& button) {
  for (int bar = 0; bar < 3; ++bar) {
    auto& line = ui.Node(button, "Bar", {Layout::kTapSide / 2, Layout::kTapSide / 2 + (bar - 1) * 25.0f}, {64, 12});
    ui.Fill(line, Palette::kButtonText, UiFactory::Rounded(0.5f));
  }
}

struct TopBarParts {
  GameObject* menuBtn;
  GameObject* closeBtn;
  GameObject* bar;
};

TopBarParts BuildTopBar(UiFactory& ui, GameObject& root) {
  auto& bar = ui.Stretch(root, "TopPanel");
  auto& panel = bar.AddComponent<TopPanel>();
  platform::Ref<TopPanel> panelRef(panel);

  constexpr Vec2 kMiddle = Layout::kTapSquare * 0.5f;
  auto& menuBtn = ui.Node(bar, "menuBtn", Layout::kMenuButton, Layout::kTapSquare);
  auto& menu = UiFactory::EscapeKey(ui.Button(menuBtn, "Menu", "", kMiddle, Layout::kTapSquare, [panelRef] {
    if (panelRef) panelRef->Menu();
  }));
  MenuIcon(ui, menu);
  auto& closeBtn = ui.Node(bar, "closeBtn", Layout::kMenuButton, Layout::kTapSquare);
  UiFactory::EscapeKey(ui.Button(closeBtn, "Close", "X", kMiddle, Layout::kTapSquare, [panelRef] {
    if (panelRef) panelRef->Close();
  }));
  closeBtn.SetActive(false);

  auto& coins = ui.Node(bar, "Coins", Layout::kCoins, {300, 100});
  ui.Fill(coins, Palette::kCoinPill, UiFactory::Rounded(0.5f));
  auto& diamond = ui.Node(coins, "Diamond", {55, 50}, {64, 64});
  ui.Fill(diamond, Palette::kDiamond, UiFactory::Diamond());
  auto& balance = ui.Label(coins, "Balance", "0", {175, 50}, {190, 80}, 54, Palette::kWhite);
  ui.Themed(balance.Owner(), Type::Text);
  balance.Owner().AddComponent<CoinsCounter>();

  ui.Counter(bar, N_("SCORE"), Layout::kScore, 220, false);
  ui.Counter(bar, N_("BEST"), Layout::kBest, 220, true);
  return {&menuBtn, &closeBtn, &bar};
}

// A layer over the whole canvas whose foot a bottom banner lifts.
GameObject& AboveTheBanner(UiFactory& ui, GameObject& parent, std::string name) {
  auto& layer = ui.Stretch(parent, std::move(name));
  layer.AddComponent<ads::AdsSafeArea>();
  return layer;
}

// Free coins for a rewarded video, at the right end of the row under the board; the rest of
// the row is kept for the power-up and wheel buttons. The play area is replaced on every
// restart, so the live one is looked up at click time.
platform::Animator& BuildVideoAdsButton(UiFactory& ui, GameObject& layer, std::string name) {
  platform::Context& ctx = layer.Ctx();
  auto& button = ui.Button(layer, std::move(name), "", Layout::kVideoAdsButton, Layout::kVideoAdsSize, [&ctx] {
    if (auto* area = ScreenSwitch::LivePlayArea(ctx))
      if (auto* controller = area->GetComponent<GameController_Tumblor>()) controller->VideoAds();
  });
  button.GetComponent<platform::Image>()->color = Palette::kVideo;
  const Vec2 size = Layout::kVideoAdsSize;
  auto& diamond = ui.Node(button, "Diamond", {48, 98}, {44, 44});
  ui.Fill(diamond, Palette::kDiamond, UiFactory::Diamond());
  ui.Label(button, "Amount", "+100", {120, 98}, {110, 60}, 44, Palette::kWhite);
  ui.Label(button, "Watch", N_("\u25B6 VIDEO"), {size.x / 2, 40}, {size.x - 20, 44}, 30, Palette::kWhite);
  return button.AddComponent<platform::Animator>(Animations::Nudge());
}

}  // namespace

void GameScene::Register(platform::Context& ctx) {
  Templates::Register(ctx);
  ctx.RegisterScene(kName, [](platform::Context& c, GameObject& root) { Build(c, root); });
}

void GameScene::Build(platform::Context& ctx, GameObject& root) {
  ctx.SetLayouts(LandscapeLayout::For(ctx));
  UiFactory ui(ctx);
  ScreenFactory screens(ctx, ui);

  ctx.CreateObject("Camera", &root).AddComponent<SetCameraColor>();
  // Asks for the time when it wakes, if a server is set; nothing in the game reads it yet.
  ctx.CreateObject("VeritimeManager", &root).AddComponent<VeritimeManager::Veritime>();
  auto& adsManager = SceneAds::Manager(root);
  GameController_Tumblor::PlayerDropped().Add(adsManager, [] { ads::AdsManager::PlayerDropped(); });
  GameController_Tumblor::GameFinished().Add(adsManager,
                                             [](const GameController_Tumblor::FinishedGame&) { ads::AdsManager::GameFinished(); });
  // The third network runs only where a scene places it.
  ctx.CreateObject("UnityAds", &root).AddComponent<ads::AD_UnityAds>();
  auto& gameArea = AboveTheBanner(ui, root, "GameArea");
  platform::Animator& videoOffer = BuildVideoAdsButton(ui, gameArea, "VideoAds");

  auto& director = ctx.CreateObject("Director", nullptr).AddComponent<Director>();
  platform::Ref<Director> directorRef(director);
  director.playArea = Templates::kPlayArea;
  director.tapToPlayAd = [] { ads::AdsManager::Interstitial_Google(ads::AdPlace::TapToPlay); };
  director.startPlayServices = &PlayGamesPlatform::ActivateForGame;
  director.playAreaParent = &gameArea;
  // The cover lies under every screen, so the menu opens over it. The screens the top panel's
  // close button closes sit under the top bar, so that button stays in reach wherever it shows.
  director.TapToPlayScreen = &screens.TapToPlay(root, [directorRef] {
    if (directorRef) directorRef->TapToPlay();
  });
  director.MenuScreen = &screens.Menu(root);
  RewardScreens rewards(ui, screens);
  director.QuestScreen = &rewards.Quests(root);
  director.SpinScreen = &rewards.Wheel(root);
  director.recordScreen = &screens.Records(root);
  auto& languages = screens.Languages(root);
  director.RewardScreen = &rewards.DailyReward(root);
  director.restartScreen = &screens.Restart(root);
  director.rateUsScreen = &screens.RateUs(root);
  auto& leaderboard = ServiceScreens::Leaderboard(screens, ui, root);
  director.MenuScreen->GetComponent<MenuScreen>()->transferScreen = &screens.Transfer(root);
  TopBarParts topBar = BuildTopBar(ui, root);
  director.menuBtn = topBar.menuBtn;
  director.closeBtn = topBar.closeBtn;
  // A game watched again covers the bar too: it has a close of its own.
  ServiceScreens::Replay(ui, root, leaderboard);
  // Above the bar, what its buttons do not serve: the chooser, whose own close sits where the
  // bar's does, and the game over and the start form, which are left by their one button.
  auto& themePanel = screens.ThemePanel(root);
  // The chooser's card sits low over the board: a banner lifts it with the game.
  themePanel.AddComponent<ads::AdsSafeArea>();
  auto& menu = *director.MenuScreen->GetComponent<MenuScreen>();
  menu.languageScreen = &languages;
  menu.themesToggle = themePanel.GetComponent<platform::Toggle>();
  menu.themesScreen = themePanel.GetComponent<ThemePanel>()->content;
  // The chooser's own close takes the place of the bar's, which it would cover.
  menu.themesScreen->AddComponent<HidesWhileOpen>().target = director.closeBtn.Get();
  director.StartFormScreen = &screens.StartForm(root);
  // The form's own free-coins button, lit over its veil just where the board's sits dimmed
  // under it: a start number the coins do not cover nudges a button the player can tap.
  platform::Animator& formOffer =
      BuildVideoAdsButton(ui, AboveTheBanner(ui, *director.StartFormScreen, "Lifted"), "FormVideoAds");
  director.collectScreen = &screens.Collect(root);
  CelebrationScreens celebrations(ui);
  Cheer& cheer = celebrations.CheerBanner(root);
  NewBestCelebration& newBest = celebrations.NewBest(*topBar.bar, cheer);
  celebrations.Purchase(root, *themePanel.GetComponent<ThemePanel>(),
                        *director.StartFormScreen->GetComponent<StartFormScreen>(), cheer);
  celebrations.QuestReward(*director.QuestScreen->GetComponent<QuestScreen>(), cheer);
  // Over the cheer: a game that ends while one plays has its card say it all.
  director.gameoverScreen = &screens.GameOverScreen(root, newBest);
  // Either would leave the bar's menu button drawn but out of reach: it goes while they are up.
  for (GameObject* screen : {director.gameoverScreen.Get(), director.StartFormScreen.Get()})
    screen->AddComponent<HidesWhileOpen>().target = director.menuBtn.Get();
  ctx.CreateObject("GoogleLeaderBoard", &root).AddComponent<GoogleLeaderBoard>();
  SceneAds::Overlays(ui, root, adsManager, {&videoOffer, &formOffer});
  LandscapeLayout::PlaceScene(root);
  // Last, so that every screen it shows at start-up exists when it wakes.
  director.Owner().SetParent(&root);
}

}  // namespace tumblor
