#pragma once
// The desktop frame loop: one portrait window, paced at 60 frames per second.
//
// Each turn of the loop:
//   1. sleep in SDL_WaitEventTimeout until the next frame is due, handling events that wake it
//   2. handle every event still queued (input, focus, resize, quit)
//   3. ctx.RunFrame(dt)
//   4. build the draw list; paint and present only if it differs from the last one painted
//      or the window needs a repaint (resized, exposed, restored). The software renderer
//      keeps its picture, so there only the area that changed is repainted.
// The loop ends when the window is closed or the game asks to quit; the settings are saved
// on the way out. A game standing still thus costs one RunFrame and one list build per frame
// and no painting at all.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/sdl/SdlEventRouter.h"

namespace platform {

class Context;
class SdlPainter;

enum class RendererChoice { Auto, Gpu, Software };

struct WindowOptions {
  std::string title = "tumblor";
  int width = 540;  // shrunk, keeping the shape, when the display is smaller
  int height = 960;
  RendererChoice renderer = RendererChoice::Auto;
};

class SdlApp {
 public:
  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Runs the game until it ends; returns the process exit code (1 if no window could open).
  // If the context's audio is an SdlAudio, its device is opened once the first frame shows.
  int Run(Context& ctx, const WindowOptions& options = {});

 private:
  bool OpenWindow(const WindowOptions& options, Context& ctx);
  bool CreateRenderer(RendererChoice choice, Context& ctx);
  void OpenAudio(Context& ctx);
  void Step(Context& ctx);
  void WaitForFrame(Uint64 due, Context& ctx);
  void PaintIfChanged(Context& ctx);
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SdlEventRouter router_;
  DrawList lastPainted_;
  bool painted_ = false;
  bool keepsPicture_ = false;
  bool videoStarted_ = false;
  long frames_ = 0;
  Uint64 last_ = 0;  // performance counter at the last frame
  Uint64 due_ = 0;   // when the next frame is due
};

}  // namespace platform
