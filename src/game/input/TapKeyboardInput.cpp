#include "game/input/TapKeyboardInput.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"

namespace tumblor {

void TapKeyboardInput::Awake() {
  if (!tap) return;
  // Touches move the keyboard's notion of the current column too.
  auto follow = [this](int pressed) {
    column = pressed;
    chosen = true;
  };
  tap->PointerDown.Add(*this, follow);
  tap->PointerDrag.Add(*this, follow);
  tap->PointerUp.Add(*this, [this] { chosen = false; });
}

void TapKeyboardInput::Update() {
  auto& input = Ctx().GetInput();
  if (input.GetKeyDown(platform::Key::Left)) Step(-1);
  if (input.GetKeyDown(platform::Key::Right)) Step(+1);
  if (input.GetKeyDown(platform::Key::Down) || input.GetKeyDown(platform::Key::Space)) Drop();
}

void TapKeyboardInput::Step(int direction) {
  if (tap && BoardTakesInput()) PressIfReachable(std::clamp(column + direction, 0, columns - 1));
}

void TapKeyboardInput::Drop() {
  if (!tap || !BoardTakesInput()) return;
  // A screen opened since the column was chosen holds the release as it would hold a finger's.
  if (chosen ? !Reachable(column) : !PressIfReachable(column)) return;
  tap->Release();
}

bool TapKeyboardInput::PressIfReachable(int target) {
  if (!Reachable(target)) return false;
  tap->PressColumn(target);
  return true;
}

bool TapKeyboardInput::Reachable(int target) {
  // A screen or cover drawn over the board takes the touches; it takes the keys as well.
  platform::GameObject* strip = tap->Owner().Child(target);
  if (!strip) return false;
  platform::RectF area = strip->Rect().WorldRect();
  platform::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
  return platform::EventSystem::ObjectAt(Ctx(), centre) == strip;
}

}  // namespace tumblor
