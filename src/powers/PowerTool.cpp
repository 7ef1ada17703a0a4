/*
 * Runs the part of a power-up use that does not depend on the tool. BeginSelection checks the
 * board and the cost, darkens the board, opens the overlay and makes the bricks tappable; a tap
 * then goes to the derived tool through OnBrickTapped. From there the tool either calls Cancel, or
 * EndSelection followed later by RestoreBoard and ReleaseBoard. The listeners_ list and prevColor
 * carry what has to be undone.
 */
#include "powers/PowerTool.h"

#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "game/input/TapInputController.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Tween.h"
#include "powers/PowerScreen.h"
#include "progress/AppPathConfig.h"
#include "progress/EventManager.h"

namespace tumblor {

namespace {
// The board steps back while a power waits for a brick: a deep shade of its own colour, fully
// opaque, so the theme still shows through rather than a hole of pure black.
constexpr float kDarkBoardShade = 0.3f;
platform::Color DarkBoard(platform::Color board) {
  return {board.r * kDarkBoardShade, board.g * kDarkBoardShade, board.b * kDarkBoardShade, 1};
}
constexpr float kSwingDegrees = -40;
constexpr float kSwingSeconds = 0.1f;
}  // namespace

void PowerTool::Start() {
  if (powerBG) powerBG->Closed.Add(*this, [this] {
      // Once a strike has begun selecting_ is false, so closing the overlay then cancels nothing.
      if (selecting_) Cancel();
    });
}

PowerHooks* PowerTool::Board() const { return controller ? &controller->Powers() : nullptr; }

// A column held down counts as busy too: its aim would land on the board the power is changing.
bool PowerTool::BoardAtRest() const { return Board() && Board()->AtRest() && !controller->isTapMove; }

bool PowerTool::BeginSelection() {
  // Both flags are tested, so one tool's selection also blocks the other's.
  if (AppPathConfig::HammerTap() || AppPathConfig::SettingTap()) return false;
  if (!BoardAtRest() || !powerBG || !ToolPicture()) return false;
  // Checked last, so the not-enough-coins message comes only when money is the sole obstacle.
  // Nothing is taken yet; Pay does that after the tap.
  if (!PowerStock::CanPay(kind_)) {
    EventManager::Invoke_NotEnoughCoins();
    return false;
  }
  SelectionFlag() = true;
  selecting_ = true;
  if (platform::Image* background = BoardBackground()) {
    // Saved before darkening, as RestoreBoard has no other source for the colour.
    prevColor = background->color;
    background->color = DarkBoard(prevColor);
  }
  powerBG->Open(heading_, instruction_, *ToolPicture());
  MakeBricksTappable();
  return true;
}

// Leaves the overlay and the dark background in place, because the strike still plays over them.
void PowerTool::EndSelection() {
  SelectionFlag() = false;
  selecting_ = false;
  ReleaseBricks();
}

void PowerTool::Cancel() {
  EndSelection();
  OnCancelled();
  RestoreBoard();
}

void PowerTool::RestoreBoard() {
  if (powerBG) powerBG->Owner().SetActive(false);
  if (platform::Image* background = BoardBackground()) background->color = prevColor;
}

void PowerTool::ReleaseBoard() {
  PowerHooks* board = Board();
  if (!board) return;
  // The flags must match the changed board before the player can act on it again.
  board->RecomputeTopRowFlags();
  board->ReleaseInput();
}

platform::TweenSequence PowerTool::Swing(platform::GameObject& tool, platform::Vec2 world, float flySeconds) {
  using platform::TweenMotion;
  // Returned without being started, so the caller can attach its onComplete. A 0.3 s flight plus
  // two swings of 0.1 s lasts 0.5 s.
  platform::TweenSequence swing;
  swing.Then(TweenMotion::WorldPosition(tool, world, {.duration = flySeconds}))
      .Then(TweenMotion::Rotation(tool, kSwingDegrees, {.duration = kSwingSeconds}))
      .Then(TweenMotion::Rotation(tool, 0, {.duration = kSwingSeconds}));
  return swing;
}

std::optional<Coords> PowerTool::CellOf(const NumberedBrick* brick) const {
  if (!Board() || !brick) return std::nullopt;
  return Board()->CellOf(*brick);
}

platform::Image* PowerTool::BoardBackground() const {
  if (!controller || !controller->fieldTransform) return nullptr;
  return controller->fieldTransform->GetComponent<platform::Image>();
}

void PowerTool::MakeBricksTappable() {
  platform::GameObject& field = *controller->fieldTransform;
  for (int i = 0; i < field.ChildCount(); ++i) {
    platform::GameObject& child = *field.Child(i);
    auto* brick = child.GetComponent<NumberedBrick>();
    auto* button = child.GetComponent<platform::Button>();
    // A brick needs a cell in the grid, not just a place under the field, since a tap on it must
    // lead to a board position.
    if (!brick || !button || !brick->sprite || !child.ActiveSelf() || !CellOf(brick)) continue;
    brick->sprite->raycastTarget = true;
    platform::Ref<NumberedBrick> tapped(brick);
    // The subscription is kept with the brick, because ReleaseBricks needs it to remove exactly
    // this handler.
    listeners_.emplace_back(tapped, button->onClick.Add(*this, [this, tapped] {
      if (tapped) OnBrickTapped(tapped);
    }));
  }
  SetColumnStripsTappable(false);
}

void PowerTool::ReleaseBricks() {
  for (auto& [brick, subscription] : listeners_) {
    // A brick may have gone since the selection began; its weak reference is then empty and there
    // is nothing to undo.
    if (!brick) continue;
    if (brick->sprite) brick->sprite->raycastTarget = false;
    if (auto* button = brick->GetComponent<platform::Button>()) button->onClick.Remove(subscription);
  }
  // With the list empty, a repeated call finds no bricks and merely turns the strips on again.
  listeners_.clear();
  SetColumnStripsTappable(true);
}

void PowerTool::SetColumnStripsTappable(bool tappable) {
  if (!controller || !controller->tapInputController) return;
  platform::GameObject& strips = controller->tapInputController->Owner();
  for (int i = 0; i < strips.ChildCount(); ++i)
    if (auto* image = strips.Child(i)->GetComponent<platform::Image>()) image->raycastTarget = tappable;
}

}  // namespace tumblor
