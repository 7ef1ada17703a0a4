#pragma once
// Swipe scheme: horizontal drags step the aim one column per `moveThreshold` units; a short
// press-and-release drops, or steps once when it travelled more than `swipeThreshold`.
#include "game/input/InputController.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace tumblor {

class PointerInputController : public InputController {
 public:
  float swipeThreshold = 20;
  float moveThreshold = 80;
  platform::Vec2 lastMoveCallback;
  bool isMoved = false;

  std::uint32_t HandledPointerEvents() const override {
    return platform::kPointerDown | platform::kPointerClick | platform::kPointerDrag;
  }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerDrag(const platform::PointerEvent& event) override;
  void OnPointerClick(const platform::PointerEvent& event) override;
};

}  // namespace tumblor
