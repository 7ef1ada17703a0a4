#pragma once
// What a power-up may do to the main board. The power-ups live above the game and change the
// board only through these hooks: whether it is at rest, which brick sits where, taking one
// out, exchanging two, holding the turn while they work, and letting the board settle after.
//
// A power-up that keeps them across frames keeps a weak reference to the controller and asks
// it for `Powers()` again; the hooks live exactly as long as their controller.
#include <functional>
#include <optional>
#include <vector>

#include "game/Coords.h"
#include "rules/Move.h"

namespace tumblor {

class GameController_Tumblor;
class NumberedBrick;

class PowerHooks {
 public:
  explicit PowerHooks(GameController_Tumblor& controller) : controller_(controller) {}
  PowerHooks(const PowerHooks&) = delete;
  PowerHooks& operator=(const PowerHooks&) = delete;

  // No drop, merge chain or power-up runs and the game is not over.
  bool AtRest() const;
  NumberedBrick* BrickAt(Coords cell) const;
  // The cell that holds `brick`, if it is on the board.
  std::optional<Coords> CellOf(const NumberedBrick& brick) const;

  // Destroys the brick in `cell`; the cell reads empty from now on. Nothing falls yet.
  void RemoveBrick(Coords cell);
  // Exchanges the bricks of two cells in the grid; where they are drawn is the caller's move.
  void SwapBricks(Coords a, Coords b);

  // Plays a hammer or a swap in the rules and stores its whole turn at once, the price `pay`
  // keeps (stock or coins) with it, so that a quit during the strike neither refunds it nor
  // undoes it. False, with nothing paid, when the rules refuse it or `pay` cannot pay.
  bool Play(const rules::Move& move, const std::function<bool()>& pay);
  // The turn takes no input and the fall pauses until `ReleaseInput`.
  void HoldInput();
  void ReleaseInput();
  // The power-up's turn as the rules played it: gravity, then the merge chains; `onStill`
  // runs when nothing moves or merges any more. Input stays held.
  void Settle(std::function<void()> onStill);
  // The five top-row flags, from the board as it is now.
  void RecomputeTopRowFlags();

 private:
  GameController_Tumblor& controller_;
};

}  // namespace tumblor
