#pragma once
// Where the board scene's parts sit on the wide canvas (1920 x 1080, origin bottom-left) of a
// window wider than tall: the board on the left at the full height the banner leaves, and on
// the right a panel as wide as the portrait canvas with the top bar at its top, the next brick
// under it, and the tools and the free-coins button at its foot over the banner. A layer over
// the whole canvas that has no wide arrangement of its own yet keeps its portrait one whole,
// scaled to the page's height in the middle, as a letterboxed portrait canvas would show it.
#include "platform/GameObject.h"
#include "platform/Viewport.h"

namespace tumblor {

class LandscapeLayout {
 public:
  // Whether a wide window takes the wide canvas: only where the player has asked for it, until
  // every screen has a wide arrangement of its own.
  static platform::Viewport::Layouts For(platform::Context& ctx);
  // The parts of the scene under `root`, once it is built.
  static void PlaceScene(platform::GameObject& root);
  // The parts of one play area (it is made anew on every restart).
  static void PlacePlayArea(platform::GameObject& playArea);
  // The modes scene's parts under `root`, once it is built, and those of its path-move area.
  static void PlaceSelector(platform::GameObject& root);
  static void PlacePathMove(platform::GameObject& area);
};

}  // namespace tumblor
