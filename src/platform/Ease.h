#pragma once
// Easing curves for tweens: each maps progress 0..1 to eased progress 0..1, exact at both ends.

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default: quick start, soft landing
  InOutQuad,
  OutCubic,
};

float Eased(Ease ease, float progress);

}  // namespace platform
