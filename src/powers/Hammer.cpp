#include "powers/Hammer.h"

#include "game/NumberedBrick.h"
#include "game/PowerHooks.h"
#include "platform/Context.h"
#include "platform/Tween.h"
#include "progress/Director.h"

namespace tumblor {

namespace {
constexpr float kFlySeconds = 0.3f;
// The strike takes 0.5 s; the board is handed back once the brick is surely gone.
constexpr float kStrikeWaitSeconds = 1;
}  // namespace

void Hammer::ControllSetting(platform::Ref<NumberedBrick> g) {
  if (AppPathConfig::HammerTap() && IsSelecting()) Ctx().Routines().Start(*this, HammerAnimate(g));
}

platform::Routine Hammer::HammerAnimate(platform::Ref<NumberedBrick> g) {
  std::optional<Coords> cell = CellOf(g.Get());
  // The price and the quest's count go to disk with the board the strike leaves.
  auto payAndCount = [this] {
    if (!Pay()) return false;
    if (Director* director = Director::Instance()) director->gs_UseHammerQuest.Keep(director->gs_UseHammerQuest() + 1);
    return true;
  };
  if (!cell || !Board()->Play(rules::Move::Hammer(*cell), payAndCount)) {
    Cancel();
    co_return;
  }
  Board()->HoldInput();
  EndSelection();
  Strike(g, *cell);
  co_await platform::WaitSeconds{kStrikeWaitSeconds};
  RestoreBoard();
  if (PowerHooks* board = Board()) board->Settle([this] { ReleaseBoard(); });
}

void Hammer::Strike(platform::Ref<NumberedBrick> g, Coords cell) {
  if (!hammerAnim || !g) return;
  auto& ctx = Ctx();
  // The picture may still be flying in from the overlay's opening; that tween would pull against
  // the strike.
  ctx.Tweens().KillAllOf(*hammerAnim);
  platform::TweenSequence strike = Swing(*hammerAnim, g->Rect().WorldPosition(), kFlySeconds);
  platform::Ref<platform::GameObject> picture = hammerAnim;
  strike.onComplete = [this, g, cell, picture] {
    // The brick is removed only if it still occupies the cell found at the tap.
    if (PowerHooks* board = Board(); board && g && board->BrickAt(cell) == g.Get()) board->RemoveBrick(cell);
    if (picture) picture->SetActive(false);
  };
  ctx.Tweens().Start(std::move(strike));
}

}  // namespace tumblor
