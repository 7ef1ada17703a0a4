#include "scene/TeachingScreens.h"

#include <string>

#include "game/AimGhost.h"
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "game/input/TapInputController.h"
#include "platform/Button.h"
#include "platform/Context.h"
#include "scene/Layout.h"
#include "scene/Palette.h"
#include "scene/ScreenFactory.h"
#include "scene/Templates.h"
#include "scene/UiFactory.h"
#include "ui/FirstGameHint.h"
#include "ui/ModeRules.h"

namespace tumblor {

using platform::GameObject;
using platform::Vec2;

namespace {

// Enough to tell it from a brick that has landed, enough to read its number.
constexpr float kGhostAlpha = 0.6f;
// The hint sits in the upper middle of the board: clear of the first bricks at the bottom and
// of the entry row, where the ghost stands.
constexpr float kHintRow = 4.5f;
constexpr Vec2 kHintSize{900, 110};

constexpr Vec2 kRulesCardSize{960, 1040};
constexpr Vec2 kHelpButton{1008, 1640};  // at the end of the SCORE and BEST row, clear of the toast
constexpr Vec2 kHelpSize = Layout::kTapSquare;
constexpr const char* kRules[] = {
    N_("Tap a brick, then an empty cell\nit can reach through empty cells."),
    N_("Four or more equal bricks together\nmerge into one: four 8s make a 32."),
    N_("No merge? The bricks shown above\nthe board drop onto it."),
    N_("A full board ends the game."),
};

void AimGhostOver(UiFactory& ui, GameObject& layer, GameController_Tumblor& controller, TapInputController& tap) {
  auto& holder = ui.Stretch(layer, "AimGhost");
  // A fixed fade of the whole ghost, number and body alike; no animation drives this holder.
  holder.Rect().animation.alpha = kGhostAlpha;
  GameObject* brick = layer.Ctx().Instantiate(Templates::kBrick, &holder);
  if (!brick) return;
  brick->SetName("Ghost");
  // A picture only: the touch goes on to the strip under it.
  if (auto* button = brick->GetComponent<platform::Button>()) button->SetEnabled(false);
  brick->SetActive(false);
  auto& ghost = holder.AddComponent<AimGhost>();
  ghost.tap = &tap;
  ghost.board = &controller;
  ghost.ghost = brick->GetComponent<NumberedBrick>();
}

void FirstGameHintOver(UiFactory& ui, GameObject& layer, GameController_Tumblor& controller) {
  auto& hint = ui.Node(layer, "FirstGameHint", {}, kHintSize);
  // Placed in the board's proportions, so it keeps its row when a banner shrinks the board.
  const Vec2 place{0.5f, kHintRow * Layout::kCell / Layout::kBoardSize.y};
  hint.Rect().SetAnchors(place, place);
  ui.Fill(hint, Palette::kToast, UiFactory::Rounded(0.5f));
  ui.Label(hint, "Text", N_("Drop bricks \u2014 equal numbers merge"), {kHintSize.x / 2, kHintSize.y / 2},
           {kHintSize.x - 40, 90}, 46, Palette::kWhite);
  hint.SetActive(false);
  auto& teacher = layer.AddComponent<FirstGameHint>();
  teacher.board = &controller;
  teacher.hint = &hint;
}

}  // namespace

void TeachingScreens::Board(UiFactory& ui, GameObject& playArea, GameController_Tumblor& controller,
                            TapInputController& tap) {
  auto& layer = ui.Fitted(playArea, "Teaching", Layout::kBoardCentre, Layout::kBoardSize);
  AimGhostOver(ui, layer, controller, tap);
  FirstGameHintOver(ui, layer, controller);
}

void TeachingScreens::PathMoveRules(ScreenFactory& screens, UiFactory& ui, GameObject& root, GameSelector& selector) {
  auto& holder = ui.Stretch(root, "PathMoveRules");
  auto& rules = holder.AddComponent<ModeRules>();
  rules.selector = &selector;
  auto& help = UiFactory::FromTop(ui.Node(holder, "RulesHelp", kHelpButton, kHelpSize));
  auto& open = ui.Button(help, "OpenRules", "", kHelpSize * 0.5f, kHelpSize, Call(rules, &ModeRules::Open));
  ui.Label(open, "Caption", "?", kHelpSize * 0.5f, kHelpSize, 72, Palette::kButtonText);
  rules.helpButton = &help;

  auto& card = screens.Dialog(holder, "RulesCard", N_("HOW TO PLAY"), kRulesCardSize);
  auto& face = ScreenFactory::Card(card);
  float y = kRulesCardSize.y - 230;
  int line = 0;
  for (const char* rule : kRules) {
    auto& text = ui.Label(face, "Rule" + std::to_string(++line), rule, {kRulesCardSize.x / 2, y},
                          {kRulesCardSize.x - 90, 130}, 42, Palette::kDialogText);
    text.alignment = platform::TextAlign::Left;
    y -= 170;
  }
  UiFactory::EscapeKey(UiFactory::KeyboardDefault(
      ui.Button(face, "CloseRules", N_("GOT IT"), {kRulesCardSize.x / 2, 110}, {480, Layout::kTapSide}, Call(rules, &ModeRules::Close))));
  rules.card = &card;
}

}  // namespace tumblor
