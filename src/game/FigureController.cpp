/*
 * Turns pointer events into movement of the figure. A press and a release each start a pair of
 * glides, one for position and one for scale, while a drag writes the position directly. Start
 * records the resting place and size, so it has to run before the first release glides back to
 * them.
 */
#include "game/FigureController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"

namespace tumblor {

FigureController::FigureController() { PointerUp.Add([](FigureController&) {}); }

void FigureController::Start() {
  cachedPosition = Rect().anchoredPosition;
  cachedScale = Rect().scale;
}

void FigureController::ResetPosition() {
  Rect().anchoredPosition = cachedPosition;
  Rect().scale = cachedScale;
}

platform::Vec2 FigureController::ScreenPointToAnchoredPosition(platform::Vec2 screenPoint) const {
  platform::GameObject* parent = Owner().Parent();
  platform::Vec2 local = parent ? platform::EventSystem::ScreenToLocalPoint(parent->Rect(), screenPoint) : screenPoint;
  float lowest = std::numeric_limits<float>::max();
  float radians = Rect().rotation * std::numbers::pi_v<float> / 180.0f;
  for (const auto& brick : bricks) {
    if (!brick) continue;
    platform::Vec2 p = brick->Rect().anchoredPosition;
    // The height of the brick once the figure's rotation is applied: at 90 degrees a brick at (50,
    // 0) counts as 50 high and one at (0, 50) as 0.
    float rotatedY = p.x * std::sin(radians) + p.y * std::cos(radians);
    lowest = std::min(lowest, rotatedY);
  }
  // Without (live) bricks the lowest brick counts as 0, so the figure stays near the finger
  // rather than flying off by the largest float.
  if (lowest == std::numeric_limits<float>::max()) lowest = 0;
  return {local.x, local.y + verticalOffset - lowest};
}

void FigureController::OnPointerDown(const platform::PointerEvent& event) {
  GlideTo(ScreenPointToAnchoredPosition(event.position), {1, 1});
}

void FigureController::OnPointerDrag(const platform::PointerEvent& event) {
  Rect().anchoredPosition = ScreenPointToAnchoredPosition(event.position);
}

void FigureController::OnPointerUp(const platform::PointerEvent& event) {
  // Subscribers run before the glide home starts, so they still find the figure where it was
  // dropped. A cancelled touch reports no drop but glides home as well.
  if (!bricks.empty() && !event.cancelled) PointerUp.Invoke(*this);
  GlideTo(cachedPosition, cachedScale);
}

void FigureController::GlideTo(platform::Vec2 position, platform::Vec2 scale) {
  Ctx().Routines().Start(*this, Glide(&platform::RectTransform::anchoredPosition, position));
  Ctx().Routines().Start(*this, Glide(&platform::RectTransform::scale, scale));
}

platform::Routine FigureController::Glide(platform::Vec2 platform::RectTransform::*value, platform::Vec2 target) {
  platform::Vec2 start = Rect().*value;
  for (float t = Ctx().GetTime().deltaTime; t < kGlideSeconds; t += Ctx().GetTime().deltaTime) {
    Rect().*value = platform::Lerp(start, target, t / kGlideSeconds);
    co_await platform::NextFrame{};
  }
  // Sets the exact end value, which the loop stops short of: with frames of 0.04 s it reaches 40%
  // and 80%, then ends.
  Rect().*value = target;
}

}  // namespace tumblor
