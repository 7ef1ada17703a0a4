#pragma once
// What the shell and the automation driver may ask of the live play area, whichever game mode
// plays in it: the board's size and numbers, where it is drawn, and whether it is busy or over.
#include <optional>

#include "game/Coords.h"
#include "platform/Math.h"

namespace platform {
class Context;
}

namespace tumblor {

class PlayArea {
 public:
  virtual ~PlayArea() = default;

  // The live play area of the scene, or nullptr when there is none.
  static PlayArea* Find(platform::Context& ctx);

  // (columns, rows).
  virtual Coords BoardSize() const = 0;
  // The number of the brick in `cell`, 0 for an empty cell or one outside the board.
  virtual int NumberAt(Coords cell) const = 0;
  // The board in world units, if the area has a board element.
  virtual std::optional<platform::RectF> BoardRect() const = 0;
  // A move, merge chain or power-up is under way: input waits for it.
  virtual bool IsBusy() const = 0;
  virtual bool IsGameOver() const = 0;
};

}  // namespace tumblor
