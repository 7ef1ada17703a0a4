#pragma once
// What one tween does: which property of which object it drives, towards what, and how.
//
//   ctx.Tweens().Start(TweenMotion::AnchoredPosition(brick, target, {.duration = 0.2f}));
//   ctx.Tweens().Start(TweenMotion::Rotation(ray, 360, {.duration = 2, .ease = Ease::Linear,
//                                                      .loops = kLoopForever}));
#include <functional>

#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class GameObject;

enum class TweenProperty { AnchoredPosition, WorldPosition, Rotation, Scale };

// Restart jumps back to the start value for every loop; Yoyo plays every other loop backwards.
enum class LoopMode { Restart, Yoyo };

inline constexpr int kLoopForever = -1;

struct TweenSettings {
  float duration = 0.25f;  // seconds of game time per loop
  Ease ease = Ease::OutQuad;
  bool relative = false;  // the target is an offset from the start value
  int loops = 1;          // kLoopForever: never ends on its own
  LoopMode loopMode = LoopMode::Restart;
  // Runs once the value sits exactly on its final value; not run if the target is destroyed.
  std::function<void()> onComplete{};
};

struct TweenMotion {
  Ref<GameObject> target{};
  TweenProperty property = TweenProperty::AnchoredPosition;
  Vec2 to{};  // for Rotation, degrees in x (not wrapped: 720 turns twice)
  TweenSettings settings{};

  static TweenMotion AnchoredPosition(GameObject& target, Vec2 to, TweenSettings settings = {});
  static TweenMotion WorldPosition(GameObject& target, Vec2 to, TweenSettings settings = {});
  static TweenMotion Rotation(GameObject& target, float degrees, TweenSettings settings = {});
  static TweenMotion Scale(GameObject& target, Vec2 to, TweenSettings settings = {});
};

}  // namespace platform
