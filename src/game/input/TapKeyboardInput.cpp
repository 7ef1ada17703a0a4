#include "game/input/TapKeyboardInput.h"

#include <algorithm>

#include "platform/Context.h"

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
  if (!tap) return;
  tap->PressColumn(std::clamp(column + direction, 0, columns - 1));
}

void TapKeyboardInput::Drop() {
  if (!tap) return;
  if (!chosen) tap->PressColumn(column);
  tap->Release();
}

}  // namespace tumblor
