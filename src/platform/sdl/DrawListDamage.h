#pragma once
// Where two draw lists can paint differently, so a renderer that keeps its picture between
// frames (the software one) repaints only that area: a pulsing button then costs its own
// size, not the window's.
//
// The lists are compared from both ends; the commands between the equal head and the equal
// tail are the changed ones, old and new. A pixel none of them touches is painted by the
// same commands in the same order in both lists, so it keeps its colour. Bounds err on the
// large side: a pixel missed here would keep a stale colour.
#include <optional>

#include "platform/DrawList.h"

namespace platform {

class DrawListDamage {
 public:
  // Canvas area that changed, or nothing when the lists paint the same.
  static std::optional<RectF> Between(const DrawList& before, const DrawList& after);
  // Canvas-space bounds of everything a command paints.
  static RectF Bounds(const DrawCommand& command);
};

}  // namespace platform
