#pragma once
// The keyboard's way through every screen: a focus that moves over what a tap could reach now
// (every active element with a click handler whose centre is not drawn over, an interactable
// one if it is a Button), shown by a ring once a key moved it.
//
//   Tab / Shift+Tab   the next / previous element in reading order (rows top down, each left
//                     to right), round at the ends
//   arrows            the nearest element that way, unless the board takes them (aim and drop)
//   Return            presses the focused element; with no ring shown, the screen's default
//   Space             the same, but where the board takes the keys (it drops there)
//   Escape            presses the reachable Button marked `escapes` (a screen's X; on the
//                     board the menu button)
//   Ctrl+Q            saves and asks to quit; F11 toggles full screen (the shell applies it)
// A press is a tap at the element's centre, through the same dispatch as a finger's, so a
// key does exactly what a touch would. A pointer hides the ring again.
#include <functional>
#include <optional>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Context;
class GameObject;
struct DrawList;

class KeyboardFocus {
 public:
  // Whether the board takes the arrows and Space now; unset or false, they move the focus.
  std::function<bool()> boardTakesKeys;
  // Raised when F11 toggles full screen, with the new state.
  std::function<void(bool)> onFullScreen;

  // The frame's keys, after its pointers: `pointerMoved` says whether any came.
  void Process(Context& ctx, bool pointerMoved);
  // The focused element while its ring shows and a tap could still reach it; else nullptr.
  GameObject* Focused(Context& ctx) const;
  bool FullScreen() const { return fullScreen_; }
  // The ring around the focused element, over everything else.
  void AppendRing(Context& ctx, DrawList& list) const;
  // Every element a tap could reach now, in reading order.
  static std::vector<GameObject*> Reachable(Context& ctx);
  // A tap at the element's centre, through the pointer dispatch: what a key's press does.
  static void Tap(Context& ctx, GameObject& object);
  // The element's rectangle on the canvas, as drawn.
  static RectF DrawnRect(const GameObject& object);

 private:
  void Step(Context& ctx, int direction);
  void Arrow(Context& ctx, Vec2 direction);
  // Each says whether it pressed something.
  bool Activate(Context& ctx);
  bool Escape(Context& ctx);
  void Quit(Context& ctx);
  bool BoardTakesKeys() const { return boardTakesKeys && boardTakesKeys(); }

  Ref<GameObject> focused_;
  bool ringShown_ = false;
  bool fullScreen_ = false;
};

}  // namespace platform
