#pragma once
// A filled shape: its sprite, or a plain rectangle when there is none.
#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace platform {

class Image : public Graphic {
 public:
  SpritePtr sprite;
  // Drawn over the letterbox bars (overBars), and, upright, wherever it meets an edge of the
  // canvas it runs on to the window's edge (Context::Window), so a veil or a full-screen card
  // covers the whole window. Only what is drawn widens: taps still land on the canvas.
  bool reachesWindowEdges = false;

  void AppendDrawCommands(DrawList& list, const DrawPlacement& placement) const override;
};

}  // namespace platform
