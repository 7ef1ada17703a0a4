#pragma once
// Turns SDL events into what the game understands:
//   mouse (left button) and touch   -> pointer down / move (while pressed) / up, canvas units
//   arrows, Space, Enter, Escape    -> key down / up (auto-repeat ignored)
//   focus lost, minimised, hidden   -> SetFocus(false) and the settings saved, once
//   focus gained, restored          -> SetFocus(true), once
//   window close                    -> quit
// One pointer at a time, as on a phone: a second finger is ignored, and the mouse events
// SDL synthesises from touches are dropped so a tap is not seen twice.
#include <SDL.h>

#include <optional>

#include "platform/Math.h"

namespace platform {

class Context;

class SdlEventRouter {
 public:
  // The window's size in the units SDL reports mouse positions in (not drawable pixels).
  void SetWindowSize(int width, int height);
  void Handle(const SDL_Event& event, Context& ctx);

  bool QuitRequested() const { return quit_; }
  // True once after anything that needs a full repaint (resize, expose).
  bool TakeRepaint();

 private:
  enum class Source { Mouse, Touch };
  void HandleWindow(const SDL_WindowEvent& event, Context& ctx);
  void HandleKey(const SDL_KeyboardEvent& event, Context& ctx);
  void HandleMouse(const SDL_Event& event, Context& ctx);
  void HandleTouch(const SDL_TouchFingerEvent& event, Context& ctx);
  void Press(Source source, SDL_FingerID finger, Vec2 window, Context& ctx);
  void Drag(Vec2 window, Context& ctx);
  void Release(Vec2 window, Context& ctx);
  void SetFocus(bool focused, Context& ctx);
  Vec2 ToCanvas(const Context& ctx, Vec2 window) const;

  int windowWidth_ = 1, windowHeight_ = 1;
  bool quit_ = false;
  bool repaint_ = false;
  bool focused_ = true;
  struct ActivePress {
    Source source;
    SDL_FingerID finger;
    Vec2 last;  // window units
  };
  std::optional<ActivePress> press_;
};

}  // namespace platform
