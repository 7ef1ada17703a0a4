#pragma once
// What the hammer and the swap tool share: entering the selection mode on the board, the
// bricks that take taps meanwhile, paying, and handing the board back when they are done.
//
//   idle ──button──▶ selecting ──brick tap(s)──▶ striking ──1 s──▶ settling ──chains done──▶ idle
//                        └──────── overlay close: nothing paid, board as it was ──▶ idle
//
// A selection starts only on a board at rest (no drop, fall, chain or aim pending, not over)
// while no other selection runs, and only if the player can pay; a press the balance does not
// cover raises EventManager's not-enough-coins channel, so the screens can say so. The
// bricks' tap listeners are bound to this component, refer to their brick weakly, and are
// removed on the strike, on a cancel and on the overlay's close; the hidden aiming brick and
// anything not in the grid never take taps.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Coords.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/TweenSequence.h"
#include "powers/PowerStock.h"

namespace platform {
class Image;
}

namespace tumblor {

class GameController_Tumblor;
class NumberedBrick;
class PowerHooks;
class PowerScreen;

class PowerTool : public platform::Component {
 public:
  platform::Ref<GameController_Tumblor> controller;
  platform::Ref<PowerScreen> powerBG;
  // The board background's colour when the selection began; put back when the power ends.
  platform::Color prevColor{};

  void Start() override;
  bool IsSelecting() const { return selecting_; }

 protected:
  PowerTool(PowerKind kind, std::string heading, std::string instruction)
      : kind_(kind), heading_(std::move(heading)), instruction_(std::move(instruction)) {}

  // This tool's class-wide selection flag.
  virtual bool& SelectionFlag() = 0;
  virtual platform::GameObject* ToolPicture() = 0;
  virtual void OnBrickTapped(platform::Ref<NumberedBrick> brick) = 0;
  virtual void OnCancelled() {}

  bool BeginSelection();
  // The tap has been taken: flag cleared, bricks no longer tappable.
  void EndSelection();
  // Ends the selection without a strike: nothing paid, the overlay hidden, the board as it was.
  void Cancel();
  bool Pay() { return PowerStock::Pay(kind_); }
  // The overlay hidden and the board's own colour back.
  void RestoreBoard();
  // Top-row flags recomputed from the board, then input released.
  void ReleaseBoard();
  // The tool flies to `world` in `flySeconds`, swings down and back.
  static platform::TweenSequence Swing(platform::GameObject& tool, platform::Vec2 world, float flySeconds);

  std::optional<Coords> CellOf(const NumberedBrick* brick) const;
  PowerKind Kind() const { return kind_; }
  // The board's power-up hooks, asked again each time: nullptr once the board is gone.
  PowerHooks* Board() const;

 private:
  bool BoardAtRest() const;
  platform::Image* BoardBackground() const;
  void MakeBricksTappable();
  void ReleaseBricks();
  // The column strips sit over the bricks: they give way while bricks take the taps.
  void SetColumnStripsTappable(bool tappable);

  PowerKind kind_;
  std::string heading_, instruction_;
  bool selecting_ = false;
  std::vector<std::pair<platform::Ref<NumberedBrick>, platform::Subscription>> listeners_;
};

}  // namespace tumblor
