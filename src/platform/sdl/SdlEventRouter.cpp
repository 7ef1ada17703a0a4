/*
 * Sorts each SDL event by type and turns it into a queued key, a queued pointer step, a focus
 * change or a flag. Quit and repaint requests are only recorded here for the caller to collect;
 * the rest goes straight to the Context. Mouse and touch share one press_: Press sets it, Drag
 * needs it set, and Release clears it, so the handlers check it before calling on. The stored
 * window size scales finger positions and maps every pointer position to the canvas, so it has to
 * be current before pointer events arrive.
 */
#include "platform/sdl/SdlEventRouter.h"

#include "platform/Context.h"
#include "platform/Viewport.h"

namespace platform {

namespace {
std::optional<Key> GameKey(const SDL_Keysym& keysym) {
  const bool shift = keysym.mod & KMOD_SHIFT;
  const bool control = keysym.mod & KMOD_CTRL;
  switch (keysym.sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return shift ? Key::BackTab : Key::Tab;
    // Q counts only with Ctrl held; a plain Q gives no key and HandleKey drops it.
    case SDLK_q: return control ? std::optional(Key::Quit) : std::nullopt;
    case SDLK_F11: return Key::FullScreen;
    default: return std::nullopt;
  }
}
}  // namespace

void SdlEventRouter::SetWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
}

// Reading clears the flag, so several resizes between two calls cost one repaint.
bool SdlEventRouter::TakeRepaint() {
  bool repaint = repaint_;
  repaint_ = false;
  return repaint;
}

Vec2 SdlEventRouter::ToCanvas(const Context& ctx, Vec2 window) const {
  return ctx.FitWindow(windowWidth_, windowHeight_).WindowToCanvas(window);
}

void SdlEventRouter::Handle(const SDL_Event& event, Context& ctx) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT: HandleWindow(event.window, ctx); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key, ctx); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(event, ctx); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: HandleTouch(event.tfinger, ctx); break;
    default: break;
  }
}

void SdlEventRouter::HandleWindow(const SDL_WindowEvent& event, Context& ctx) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      SetWindowSize(event.data1, event.data2);
      repaint_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED: repaint_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetFocus(false, ctx); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      SetFocus(true, ctx);
      repaint_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

void SdlEventRouter::SetFocus(bool focused, Context& ctx) {
  // Minimising can bring both a focus loss and a minimise event; only the first gets past here, so
  // the settings are saved once.
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused && press_) Release(press_->last, ctx);  // no press may outlive the focus
  ctx.SetFocus(focused);
  // Leaving may be the last thing the game sees before the system kills it.
  if (!focused) ctx.Prefs().Save();
}

void SdlEventRouter::HandleKey(const SDL_KeyboardEvent& event, Context& ctx) {
  std::optional<Key> key = GameKey(event.keysym);
  if (!key || event.repeat) return;
  if (event.type == SDL_KEYDOWN) {
    ctx.GetInput().QueueKeyDown(*key);
  } else {
    ctx.GetInput().QueueKeyUp(*key);
  }
}

void SdlEventRouter::HandleMouse(const SDL_Event& event, Context& ctx) {
  if (event.type == SDL_MOUSEMOTION) {
    // Motion without a mouse press is mere hovering and is not queued.
    if (event.motion.which != SDL_TOUCH_MOUSEID && press_ && press_->source == Source::Mouse)
      Drag({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, ctx);
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  Vec2 window{static_cast<float>(button.x), static_cast<float>(button.y)};
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // The mouse has no finger id; 0 is a filler, as only touch presses compare it.
    Press(Source::Mouse, 0, window, ctx);
  } else if (press_ && press_->source == Source::Mouse) {
    Release(window, ctx);
  }
}

void SdlEventRouter::HandleTouch(const SDL_TouchFingerEvent& event, Context& ctx) {
  // SDL gives finger positions as fractions of the window: in a 400 x 800 window, (0.5, 0.25)
  // becomes (200, 200).
  Vec2 window{event.x * static_cast<float>(windowWidth_), event.y * static_cast<float>(windowHeight_)};
  if (event.type == SDL_FINGERDOWN) {
    Press(Source::Touch, event.fingerId, window, ctx);
    return;
  }
  // Only the finger that began the press may move or end it, so lifting another leaves it held.
  if (!press_ || press_->source != Source::Touch || press_->finger != event.fingerId) return;
  if (event.type == SDL_FINGERMOTION) {
    Drag(window, ctx);
  } else {
    Release(window, ctx);
  }
}

void SdlEventRouter::Press(Source source, SDL_FingerID finger, Vec2 window, Context& ctx) {
  // A press begun while one is held is dropped whole: its moves and release later fail the
  // handlers' source or finger checks.
  if (press_) return;
  press_ = {source, finger, window};
  ctx.GetInput().QueuePointer(PointerAction::Down, ToCanvas(ctx, window));
}

void SdlEventRouter::Drag(Vec2 window, Context& ctx) {
  // Kept because a focus loss carries no position, and SetFocus then releases the press here.
  press_->last = window;
  ctx.GetInput().QueuePointer(PointerAction::Move, ToCanvas(ctx, window));
}

// The position is taken by value: SetFocus passes press_->last, which the reset below destroys.
void SdlEventRouter::Release(Vec2 window, Context& ctx) {
  press_.reset();
  ctx.GetInput().QueuePointer(PointerAction::Up, ToCanvas(ctx, window));
}

}  // namespace platform
