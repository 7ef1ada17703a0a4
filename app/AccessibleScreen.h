#pragma once
// The active screen as a screen reader reads it, for the browser edition's page to mirror as
// hidden DOM elements (web/a11y.js): every element a tap could reach now, in reading order,
// with its name and role, the screen's texts, and what a live region announces (the toast and
// the score). Pressing one taps it as a player would, in the next frame.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace tumblor {

class AccessibleScreen {
 public:
  // {"elements": [{"name", "role", "rect": [x, y, width, height]}], "texts": [...],
  //  "live": "..."}; rectangles in canvas units from the bottom-left.
  static nlohmann::json Describe(platform::Context& ctx);
  // Taps the `index`-th element of Describe's list in the next frame; whether it is there.
  static bool Press(platform::Context& ctx, int index);
};

}  // namespace tumblor
