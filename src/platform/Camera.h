#pragma once
// The view onto the canvas; one per run, reached as ctx.Global<Camera>().
#include "platform/Math.h"

namespace platform {

struct Camera {
  Color background{0, 0, 0, 1};  // what shows where nothing is drawn
};

}  // namespace platform
