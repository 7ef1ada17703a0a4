#pragma once
// The numbered piece of both game modes: shows its number, takes its body picture and label
// colour from the current theme by colour index, moves by tween and plays short animations.
// The controllers decide where bricks go and what they carry; the brick only shows and moves.
#include <functional>
#include <vector>

#include "game/Brick.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Text.h"

namespace tumblor {

class ThemePreset;

enum class CollectionType { Linear = 0, Parallel = 1 };

class NumberedBrick : public Brick {
 public:
  static constexpr float kMaxSize = 187;

  platform::Ref<platform::Text> label;
  platform::Ref<platform::Image> labelImage;
  float moveDuration = 0.12f;
  CollectionType sritesCollection = CollectionType::Linear;

  int Number() const { return number; }
  void SetNumber(int value);
  int ColorIndex() const { return colorIndex; }
  void SetColorIndex(int value);
  void UpdateColors(const ThemePreset& theme);

  void DoLocalMove(platform::Vec2 position, std::function<void()> onComplete = {});
  platform::Routine LocalMove(platform::Vec2 position, std::function<void()> onComplete);
  // Consumes `path`, one move after another.
  void DoLocalPath(std::vector<platform::Vec2> path, std::function<void()> onComplete = {});
  void DoLandingAnimation(std::function<void()> onComplete = {});
  void DoMergingAnimation(std::function<void()> onComplete = {});
  void DoBlinkingAnimation();
  void DoStopBlinking();
  platform::Routine DelayedCall(std::function<void()> onComplete, float delay);
  void SetSize(float size);

  void Start() override;

 private:
  void FireTrigger(const char* trigger);
  void TriggerThenCall(const char* trigger, std::function<void()> onComplete);

  int number = 0;
  int colorIndex = 0;
};

}  // namespace tumblor
