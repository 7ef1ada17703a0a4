#include "platform/sdl/SdlApp.h"

#include <algorithm>
#include <string>

#include "platform/Context.h"
#include "platform/DrawListBuilder.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawListDamage.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPainter.h"

namespace platform {

namespace {
constexpr int kFramesPerSecond = 60;
// A longer gap (the window dragged, the machine asleep) counts as this much game time, so a
// falling brick does not jump across the board.
constexpr float kMaxFrameSeconds = 0.25f;
constexpr float kMaxDisplayShare = 0.9f;

// The requested size, shrunk uniformly to fit the usable part of the display.
SDL_Point FittedWindowSize(const WindowOptions& options) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return {options.width, options.height};
  }
  float fit = std::min({1.0f, kMaxDisplayShare * usable.w / options.width, kMaxDisplayShare * usable.h / options.height});
  return {std::max(1, static_cast<int>(options.width * fit)), std::max(1, static_cast<int>(options.height * fit))};
}

const char* RendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}
}  // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() { Close(); }

int SdlApp::Run(Context& ctx, const WindowOptions& options) {
  router_ = {};
  if (!OpenWindow(options, ctx)) {
    Close();
    return 1;
  }
  frames_ = 0;
  last_ = due_ = SDL_GetPerformanceCounter();
  while (!router_.QuitRequested() && !ctx.GetServices().QuitRequested()) Step(ctx);
  ctx.Prefs().Save();
  Close();
  return 0;
}

void SdlApp::Step(Context& ctx) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  WaitForFrame(due_, ctx);
  SDL_Event event;
  while (SDL_PollEvent(&event)) router_.Handle(event, ctx);
  if (router_.QuitRequested()) return;
  Uint64 now = SDL_GetPerformanceCounter();
  ctx.RunFrame(std::min(kMaxFrameSeconds, static_cast<float>(now - last_) / static_cast<float>(frequency)));
  last_ = now;
  PaintIfChanged(ctx);
  // Only once the first frame shows: some sound servers take tens of milliseconds to answer.
  if (++frames_ == 1) OpenAudio(ctx);
  // After a stall, start afresh rather than run a burst of frames to catch up.
  due_ = std::max(due_ + frequency / kFramesPerSecond, now);
}

void SdlApp::OpenAudio(Context& ctx) {
  if (auto* audio = dynamic_cast<SdlAudio*>(&ctx.GetAudio())) audio->Open(ctx.GetLog());
}

bool SdlApp::OpenWindow(const WindowOptions& options, Context& ctx) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ctx.GetLog().Error(std::string("Window : ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  SDL_Point size = FittedWindowSize(options);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    ctx.GetLog().Error(std::string("Window : ") + SDL_GetError());
    return false;
  }
  if (!CreateRenderer(options.renderer, ctx)) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  router_.SetWindowSize(width, height);
  SDL_RendererInfo info{};
  // The software renderer draws straight into the window's surface, which keeps its pixels
  // between frames; a GPU back buffer is undefined after each present.
  keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  painter_ = std::make_unique<SdlPainter>(renderer_, SdlPainter::FontsIn(ctx.AssetDir()), ctx.GetLog());
  ctx.GetLog().Info("Window : " + std::to_string(width) + "x" + std::to_string(height) + " " + RendererName(renderer_));
  return true;
}

bool SdlApp::CreateRenderer(RendererChoice choice, Context& ctx) {
  bool gpu = choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && GpuProbe::Available(window_));
  if (gpu) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) return true;
    ctx.GetLog().Error(std::string("Renderer : ") + SDL_GetError());
  }
  // Without this SDL backs the software renderer's window surface with OpenGL, loading a
  // whole GL driver only to copy pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) ctx.GetLog().Error(std::string("Renderer : ") + SDL_GetError());
  return renderer_ != nullptr;
}

void SdlApp::WaitForFrame(Uint64 due, Context& ctx) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
    // Rounded up: waking a little late is fine, spinning on a zero timeout is not.
    int milliseconds = static_cast<int>((due - now) * 1000 / frequency) + 1;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) router_.Handle(event, ctx);
    if (router_.QuitRequested()) return;
  }
}

void SdlApp::PaintIfChanged(Context& ctx) {
  DrawList list = BuildDrawList(ctx);
  bool whole = router_.TakeRepaint() || !painted_;
  if (!whole && list == lastPainted_) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Viewport viewport = Viewport::Fit(width, height);
  if (whole || !keepsPicture_) {
    painter_->Paint(list, viewport);
  } else {
    RectF canvas{0, 0, kCanvasWidth, kCanvasHeight};
    painter_->Paint(list, viewport, DrawListDamage::Between(lastPainted_, list).value_or(canvas));
  }
  SDL_RenderPresent(renderer_);
  lastPainted_ = std::move(list);
  painted_ = true;
}

void SdlApp::Close() {
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  painted_ = false;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

}  // namespace platform
