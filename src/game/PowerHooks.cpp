/*
 * Passes a power-up's requests on to the controller, which holds the grid and the turn state; no
 * board state is kept here.
 */
#include "game/PowerHooks.h"

#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "platform/Context.h"

namespace tumblor {

bool PowerHooks::AtRest() const { return !controller_.IsBusy() && !controller_.IsGameOver(); }

NumberedBrick* PowerHooks::BrickAt(Coords cell) const { return controller_.BrickAt(cell); }

// Compares addresses, not numbers, so two bricks showing the same number are told apart.
std::optional<Coords> PowerHooks::CellOf(const NumberedBrick& brick) const {
  for (int x = 0; x < controller_.bricksCount.x; ++x)
    for (int y = 0; y < controller_.bricksCount.y; ++y)
      if (controller_.BrickAt({x, y}) == &brick) return Coords{x, y};
  return std::nullopt;
}

void PowerHooks::RemoveBrick(Coords cell) {
  NumberedBrick* brick = controller_.BrickAt(cell);
  if (!brick) return;
  // The cell is emptied first, so the grid never points at a destroyed brick.
  controller_.SetBrickAt(cell, nullptr);
  controller_.Ctx().Destroy(&brick->Owner());
}

void PowerHooks::SwapBricks(Coords a, Coords b) {
  // Both cells are checked before either is written: a cell outside the board leaves the grid
  // untouched instead of losing a brick halfway.
  if (!controller_.Contains(a) || !controller_.Contains(b)) return;
  NumberedBrick* first = controller_.BrickAt(a);
  controller_.SetBrickAt(a, controller_.BrickAt(b));
  controller_.SetBrickAt(b, first);
}

bool PowerHooks::Play(const rules::Move& move, const std::function<bool()>& pay) {
  return controller_.PlayMove(move, pay);
}

void PowerHooks::HoldInput() { controller_.isAnimating = true; }

void PowerHooks::ReleaseInput() {
  if (controller_.IsGameOver()) return;  // a finished game keeps its board closed
  controller_.FinishTurn();
}

void PowerHooks::Settle(std::function<void()> onStill) { controller_.AnimateChains(std::move(onStill)); }

void PowerHooks::RecomputeTopRowFlags() { controller_.RecomputeTopRowFlags(); }

}  // namespace tumblor
