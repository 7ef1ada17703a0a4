#pragma once
// The desktop frame loop: one portrait window, paced at 60 frames per second while anything
// moves, asleep while nothing does. In the browser the page's frame callback turns it
// (FrameLoop): step 1 then never waits, and a resting game lets the callbacks pass instead.
//
// Each turn of the loop:
//   1. wait: while something moves, until the next frame is due; while the game rests
//      (Context::IdleSeconds), until an event arrives or its next timed wait is due
//   2. after a rest, one frame over the time slept, before any input of the wake-up: nothing
//      moved meanwhile, but clocks, timed waits and delayed destroys must see the time pass
//   3. handle every queued event (input, focus, resize, quit), then ctx.RunFrame(dt)
//   4. build the draw list; paint and present only if it differs from the last one painted
//      or the window needs a repaint (resized, exposed, restored). The software renderer
//      draws straight into the window's surface, which keeps its pixels, so there only the
//      area that changed is repainted and only that area is pushed to the window; a window
//      exposed or restored gets its surface pushed again, painted anew only when resized.
// The loop ends when the window is closed or the game asks to quit; the settings are saved
// on the way out. A game standing still thus costs nothing at all: the loop sleeps in the
// window system until an event or a timer wakes it. Work posted from other threads wakes it,
// and so does the audio device's rest after a quiet spell (SdlAudio), which is taken only
// once nothing moves.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/DrawList.h"
#include "platform/sdl/SdlEventRouter.h"

namespace platform {

class Context;
class SdlAudio;
class SdlPainter;

enum class RendererChoice { Auto, Gpu, Software };

// The window opens where the player left it, or sized to the display (WindowPlacement). The
// shell above keeps that geometry in the game's settings.
struct WindowOptions {
  std::string title = "Tumblor";  // as the desktop entry names it
  RendererChoice renderer = RendererChoice::Auto;
  long quitAfterFrames = 0;  // > 0: close after this many frames (start-up timing)
  DrawList icon{};           // the window's icon, painted square (SquarePicture); none when empty
  std::optional<SDL_Rect> lastGeometry{};  // where the player left the window; none: sized to the display
  // Told the window's geometry as it closes, unless it is maximised, minimised or full screen.
  std::function<void(const SDL_Rect&)> keepGeometry{};
};

class SdlApp {
 public:
  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // To call first thing in main, before any thread starts (it may change the environment):
  // this game types no text, so the X11 input method is spared reading the locale's whole
  // table of compose sequences, unless the player named a table of their own.
  static void PrepareEnvironment();
  // Why no window can open here, or an empty string: the game's window needs a display (X11
  // or Wayland); SDL's offscreen and dummy drivers would run it unseen, so they count as none.
  static std::string DisplayProblem();
  // Runs the game until it ends; returns the process exit code (1 if no window could open).
  // Where the host turns the loop (the browser) it returns only if no window could open.
  // If the context's audio is an SdlAudio, its device is opened once the first frame shows.
  // The exit status of a game whose last save failed.
  static constexpr int kUnsavedExit = 3;
  int Run(Context& ctx, const WindowOptions& options = {});

 private:
  bool OpenWindow(const WindowOptions& options, Context& ctx);
  void SetIcon(const DrawList& icon, Context& ctx);
  bool CreateRenderer(RendererChoice choice, Context& ctx);
  bool FollowSurface();
  void FollowWindowSize(Context& ctx);
  void OpenAudio(Context& ctx);
  void Step(Context& ctx);
  bool Wait(Context& ctx);
  bool FrameDue(Context& ctx, bool& rested);
  static int WakeOnEvent(void* unused, SDL_Event* event);
  double RestSeconds(Context& ctx) const;
  void PaintIfChanged(Context& ctx);
  void Present(const SDL_Rect* area);
  void RememberPlacement();
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SdlEventRouter router_;
  DrawList lastPainted_, next_;
  bool painted_ = false;
  // Software: the renderer draws into the window's surface, which keeps its pixels and is
  // pushed to the window area by area. SDL makes it anew when the window's size changes.
  bool onSurface_ = false;
  SDL_Point surfaceSize_{};
  bool videoStarted_ = false;
  SdlAudio* audio_ = nullptr;  // the context's, once its device opened
  std::function<void(const SDL_Rect&)> keepGeometry_;  // the options', for the close
  const DrawList* icon_ = nullptr;  // the options' icon, until it is set after the first frame
  Uint32 wakeEvent_ = 0;  // pushed by other threads' posts to end a rest
  long frames_ = 0;
  long quitAfterFrames_ = 0;
  int exitStatus_ = 0;
  Uint64 last_ = 0;  // performance counter at the last frame
  Uint64 due_ = 0;   // when the next frame is due while something moves
};

}  // namespace platform
