#include "powers/SwapTool.h"

#include <memory>

#include "game/NumberedBrick.h"
#include "game/PowerHooks.h"
#include "platform/Context.h"
#include "platform/Tween.h"

namespace tumblor {

namespace {
constexpr float kFirstFlySeconds = 0.3f;
constexpr float kSecondFlySeconds = 0.1f;
constexpr float kStrikeWaitSeconds = 1;
}  // namespace

void SwapTool::OnTapSetting() {
  if (BeginSelection()) settingSelect.clear();
}

void SwapTool::OnBrickTapped(platform::Ref<NumberedBrick> brick) {
  if (settingSelect.size() == 1 && settingSelect.front() == brick) return;
  settingSelect.push_back(brick);
  // The first choice pulses until the swap starts or is cancelled, so the player sees it taken.
  if (settingSelect.size() == 1) brick->DoBlinkingAnimation();
  if (settingSelect.size() > 1) ControllTapSetting();
}

void SwapTool::OnCancelled() {
  StopBlinking();
  settingSelect.clear();
}

void SwapTool::StopBlinking() {
  if (!settingSelect.empty() && settingSelect.front()) settingSelect.front()->DoStopBlinking();
}

void SwapTool::ControllTapSetting() {
  if (AppPathConfig::SettingTap() && IsSelecting()) Ctx().Routines().Start(*this, SettingAnimate());
}

platform::Routine SwapTool::SettingAnimate() {
  platform::Ref<NumberedBrick> first = settingSelect[0], second = settingSelect[1];
  std::optional<Coords> from = CellOf(first.Get()), to = CellOf(second.Get());
  if (!from || !to || *from == *to || !Board() || !Board()->Play(rules::Move::Swap(*from, *to), [this] { return Pay(); })) {
    Cancel();
    co_return;
  }
  StopBlinking();
  Board()->HoldInput();
  EndSelection();
  Strike(first, second);
  co_await platform::WaitSeconds{kStrikeWaitSeconds};
  RestoreBoard();
  // One move after the other: the first brick to the second's place, then the second back.
  platform::Vec2 sPosition = first->Rect().anchoredPosition;
  first->DoLocalMove(second->Rect().anchoredPosition, [this, first, second, sPosition] {
    if (!second) return Exchange(first, second);
    second->DoLocalMove(sPosition, [this, first, second] { Exchange(first, second); });
  });
}

void SwapTool::Strike(platform::Ref<NumberedBrick> first, platform::Ref<NumberedBrick> second) {
  if (!settingAnim) return;
  auto& tweens = Ctx().Tweens();
  tweens.KillAllOf(*settingAnim);
  platform::TweenSequence toFirst = Swing(*settingAnim, first->Rect().WorldPosition(), kFirstFlySeconds);
  platform::Ref<platform::GameObject> picture = settingAnim;
  platform::Vec2 secondPlace = second->Rect().WorldPosition();
  toFirst.onComplete = [this, picture, secondPlace] {
    if (!picture) return;
    platform::TweenSequence toSecond = Swing(*picture, secondPlace, kSecondFlySeconds);
    toSecond.onComplete = [picture] {
      if (picture) picture->SetActive(false);
    };
    Ctx().Tweens().Start(std::move(toSecond));
  };
  tweens.Start(std::move(toFirst));
}

// Both cells are looked up again now; a brick no longer on the board leaves the board as it is.
void SwapTool::Exchange(platform::Ref<NumberedBrick> first, platform::Ref<NumberedBrick> second) {
  settingSelect = {};
  std::optional<Coords> sS1 = CellOf(first.Get()), sS2 = CellOf(second.Get());
  PowerHooks* board = Board();
  if (!board) return;
  if (!sS1 || !sS2) return ReleaseBoard();
  board->SwapBricks(*sS1, *sS2);
  // The chain from the first cell, then the one from the second, as the rules played them.
  board->Settle([this] { ReleaseBoard(); });
}

}  // namespace tumblor
