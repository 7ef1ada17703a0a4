/*
 * Computes the easing curves as plain polynomials of t, without clamping, so progress has to be
 * within 0 to 1 on entry.
 */
#include "platform/Ease.h"

namespace platform {

float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: {
      float rest = 1 - t;
      return 1 - rest * rest * rest;
    }
  }
  return t;
}

}  // namespace platform
