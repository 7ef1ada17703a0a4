/*
 * Builds one play area's hammer and swap tools: a hidden overlay across the top, a component for
 * each tool, and two buttons under the board. The overlay is made first, because both tools keep a
 * pointer to it and hang their pictures in its toolAnim node. A tap on a button runs its tool's
 * handler, and the overlay's own button runs PowerScreen::Close.
 */
#include "scene/PowerScreens.h"

#include <string>

#include "game/GameController_Tumblor.h"
#include "platform/Button.h"
#include "powers/Hammer.h"
#include "powers/HammerPower.h"
#include "powers/PowerScreen.h"
#include "powers/PowerStock.h"
#include "powers/SettingPower.h"
#include "powers/SwapTool.h"
#include "scene/Palette.h"
#include "scene/UiFactory.h"
#include "ui/TopPanel.h"

namespace tumblor {

namespace {

using platform::GameObject;
using platform::Vec2;

constexpr platform::Color kHammerColour{0.96f, 0.52f, 0.22f, 1};
constexpr platform::Color kSpannerColour{0.36f, 0.55f, 0.96f, 1};
constexpr platform::Color kOverlayColour{0.06f, 0.07f, 0.14f, 1};
constexpr platform::Color kRayColour{1.0f, 0.86f, 0.42f, 0.3f};

// The row under the board, left of the free-coins button.
constexpr Vec2 kHammerButton{140, 95};
constexpr Vec2 kSwapButton{390, 95};
// Centred on 140 and 390, the buttons span x 25 to 255 and 275 to 505, a gap of 20. At y 95 they
// reach up to 170, below Layout::kBottomRowTop.
constexpr Vec2 kToolButtonSize{230, 150};
// The overlay covers the top bar and the preview brick, measured from the top; the board below
// stays open to taps.
constexpr Vec2 kOverlayCentre{540, 1740};
constexpr Vec2 kOverlaySize{1080, 360};
// In the overlay's own units, not the canvas's: 180 is half its height of 360. The tools node
// stretches over the overlay, so one point serves the rays and both pictures.
constexpr Vec2 kRayCentre{190, 180};
constexpr float kToolSide = 170;

}  // namespace

platform::SpritePtr PowerScreens::HammerIcon() {
  return platform::MakeSprite("hammer", platform::SpriteShape::Circle, 0.3f, "\u2692", kHammerColour, Palette::kWhite);
}

platform::SpritePtr PowerScreens::SpannerIcon() {
  return platform::MakeSprite("spanner", platform::SpriteShape::Circle, 0.3f, "\u21C4", kSpannerColour,
                              Palette::kWhite);
}

void PowerScreens::Build(UiFactory& ui, GameObject& playArea, GameController_Tumblor& controller) {
  PowerScreen& overlay = Overlay(ui, playArea);
  GameObject& tools = *overlay.toolAnim;

  auto& hammer = playArea.AddComponent<Hammer>();
  hammer.controller = &controller;
  hammer.powerBG = &overlay;
  hammer.hammerAnim = &ui.Node(tools, "hammerAnim", kRayCentre, {kToolSide, kToolSide});
  ui.Fill(*hammer.hammerAnim, Palette::kWhite, HammerIcon());

  auto& swap = playArea.AddComponent<SwapTool>();
  swap.controller = &controller;
  swap.powerBG = &overlay;
  swap.settingAnim = &ui.Node(tools, "settingAnim", kRayCentre, {kToolSide, kToolSide});
  ui.Fill(*swap.settingAnim, Palette::kWhite, SpannerIcon());
  // Both pictures share one spot, so they start switched off, as does the sun ray. The loop has to
  // come after both are made, or it would miss one.
  for (int i = 0; i < tools.ChildCount(); ++i) tools.Child(i)->SetActive(false);

  // LandscapeLayout::PlacePlayArea finds both buttons and the overlay by name; a renamed one would
  // be skipped there without an error and get no landscape place.
  auto& hammerButton = ToolButton(ui, playArea, "HammerButton", kHammerButton, HammerIcon(), PowerStock::kHammerPrice);
  hammerButton.AddComponent<HammerPower>();
  hammerButton.GetComponent<platform::Button>()->onClick.Add(Call(hammer, &Hammer::OnTapHammer));
  auto& swapButton = ToolButton(ui, playArea, "SwapButton", kSwapButton, SpannerIcon(), PowerStock::kSwapPrice);
  swapButton.AddComponent<SettingPower>();
  swapButton.GetComponent<platform::Button>()->onClick.Add(Call(swap, &SwapTool::OnTapSetting));
}

PowerScreen& PowerScreens::Overlay(UiFactory& ui, GameObject& playArea) {
  auto& overlay = UiFactory::FromTop(ui.Node(playArea, "PowerScreen", kOverlayCentre, kOverlaySize));
  // Over the top bar and on up to the window's top edge.
  ui.Fill(overlay, kOverlayColour, {}, true).reachesWindowEdges = true;
  auto& screen = overlay.AddComponent<PowerScreen>();
  if (TopPanel* panel = TopPanel::Instance()) screen.topPanel = &panel->Owner();
  auto& tools = ui.Stretch(overlay, "toolAnim");
  screen.toolAnim = &tools;
  screen.sunRay = &SunRay(ui, tools, kRayCentre);
  // The title ends at x 610 + 310 = 920, just where the 140-unit close button centred on 990
  // begins, so widening either makes them overlap.
  screen.title = &ui.Label(overlay, "title", "", {610, 225}, {620, 110}, 84, Palette::kWhite);
  screen.discription = &ui.Label(overlay, "discription", "", {610, 125}, {620, 70}, 44, Palette::kCaption);
  UiFactory::EscapeKey(ui.Button(overlay, "PowerClose", "X", {990, 270}, Layout::kTapSquare, Call(screen, &PowerScreen::Close)));
  overlay.SetActive(false);
  return screen;
}

// Soft bars fanned round the tool's place; the overlay turns them while a power waits.
GameObject& PowerScreens::SunRay(UiFactory& ui, GameObject& parent, Vec2 centre) {
  auto& ray = ui.Node(parent, "sunRay", centre, {320, 320});
  constexpr int kBars = 6;
  for (int bar = 0; bar < kBars; ++bar) {
    auto& beam = ui.Node(ray, "Beam", {160, 160}, {320, 46});
    // A bar runs through the centre and shows as two opposite rays, so half a turn is enough: six
    // bars at 0, 30 and on to 150 degrees give twelve rays.
    beam.Rect().rotation = 180.0f * static_cast<float>(bar) / kBars;
    ui.Fill(beam, kRayColour, UiFactory::Rounded(0.5f));
  }
  return ray;
}

// The button gets an empty click handler here; Build adds the real one, as each button calls a
// different component. The price text is written once, from the value passed in.
GameObject& PowerScreens::ToolButton(UiFactory& ui, GameObject& playArea, const char* name, Vec2 centre,
                                     platform::SpritePtr icon, int price) {
  auto& button = ui.Button(playArea, name, "", centre, kToolButtonSize, {});
  ui.Fill(ui.Node(button, "Icon", {70, 75}, {110, 110}), Palette::kWhite, std::move(icon));
  ui.Label(button, "Count", "0", {172, 75}, {100, 90}, 64, Palette::kButtonText);
  auto& diamond = ui.Node(button, "Diamond", {150, 108}, {40, 40});
  ui.Fill(diamond, Palette::kDiamond, UiFactory::Diamond());
  ui.Label(button, "Price", std::to_string(price), {172, 50}, {110, 56}, 42, Palette::kButtonText);
  return button;
}

}  // namespace tumblor
