#include "platform/sdl/SdlApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Context.h"
#include "platform/DrawListBuilder.h"
#include "platform/KeyboardFocus.h"
#include "platform/FrameLoop.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawListDamage.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SquarePicture.h"
#include "platform/sdl/WindowPlacement.h"

namespace platform {

namespace {
constexpr int kFramesPerSecond = 60;
constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
// A longer gap while something moves (the window dragged, the machine asleep) counts as this
// much game time, so a falling brick does not jump across the board.
constexpr float kMaxFrameSeconds = 0.25f;
// Window managers scale the icon down for title bars and task lists; this serves large docks.
constexpr int kIconPixels = 128;

// The usable bounds of every display, the primary first.
std::vector<SDL_Rect> UsableDisplays() {
  std::vector<SDL_Rect> displays;
  for (int i = 0, count = SDL_GetNumVideoDisplays(); i < count; ++i) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0) displays.push_back(usable);
  }
  return displays;
}

const char* RendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

void SdlApp::PrepareEnvironment() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

namespace {
bool Windowless(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }
}  // namespace

std::string SdlApp::DisplayProblem() {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named && Windowless(named))
    return std::string("SDL_VIDEODRIVER=") + named + " shows no window; --headless --script FILE runs without one";
  // Asked for nothing, SDL would try each driver in turn, and some print their own complaints.
  auto set = [](const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
  };
  if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); --headless --script FILE "
           "runs without one";
  // The one display the environment names, and no other driver tried after it.
  if (!named && set("DISPLAY") != set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "x11" : "wayland");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no display to open a window on (") + SDL_GetError() + "); --headless --script FILE runs without one";
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool windowless = !driver || Windowless(driver);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return windowless ? "no display to open a window on (neither X11 nor Wayland answered); --headless --script FILE runs without one"
                    : "";
}

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() { Close(); }

int SdlApp::Run(Context& ctx, const WindowOptions& options) {
  router_ = {};
  quitAfterFrames_ = options.quitAfterFrames;
  keepGeometry_ = options.keepGeometry;
  if (!OpenWindow(options, ctx)) {
    Close();
    return 1;
  }
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ != static_cast<Uint32>(-1)) {
    ctx.MainThread().SetWakeUp([type = wakeEvent_] {
      SDL_Event wake{};
      wake.type = type;
      SDL_PushEvent(&wake);
    });
  }
  // A resting host-paced loop asks for frames again with the first event queued.
  if (FrameLoop::HostPaced()) SDL_AddEventWatch(WakeOnEvent, nullptr);
  frames_ = 0;
  last_ = due_ = SDL_GetPerformanceCounter();
  FrameLoop::Run(
      [this, &ctx] {
        if (router_.QuitRequested() || ctx.GetServices().QuitRequested() ||
            (quitAfterFrames_ > 0 && frames_ >= quitAfterFrames_))
          return false;
        Step(ctx);
        return true;
      },
      [this, &ctx] {
        ctx.MainThread().SetWakeUp({});
        ctx.Keyboard().onFullScreen = {};
        RememberPlacement();
        // Progress that did not reach the disk is reported in the exit status.
        if (!ctx.Prefs().Save()) exitStatus_ = kUnsavedExit;
        Close();
      });
  return exitStatus_;
}

void SdlApp::Step(Context& ctx) {
  bool rested = false;
  if (FrameLoop::HostPaced()) {
    if (!FrameDue(ctx, rested)) return;
  } else {
    rested = Wait(ctx);
  }
  // Only while the game itself rests: closing the device waits out its last buffers (about
  // 30 ms), which would drop frames of anything moving.
  if (audio_ && ctx.IdleSeconds() > 0) audio_->RestIfQuiet();
  if (router_.QuitRequested()) return;
  Uint64 now = SDL_GetPerformanceCounter();
  double elapsed = Seconds(now - last_);
  if (rested && elapsed > kFrameSeconds) {
    ctx.RunFrame(static_cast<float>(elapsed - kFrameSeconds));
    elapsed = kFrameSeconds;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) router_.Handle(event, ctx);
  if (router_.QuitRequested()) return;
  FollowWindowSize(ctx);
  ctx.RunFrame(std::min(kMaxFrameSeconds, static_cast<float>(elapsed)));
  last_ = now;
  PaintIfChanged(ctx);
  if (++frames_ == 1) {
    ctx.GetLog().Info("First frame : " + std::to_string(SDL_GetTicks64()) + " ms");
    // Only once the first frame shows: some sound servers take tens of milliseconds to answer,
    // and the icon's texts and glyphs are ones the first frame does not show.
    OpenAudio(ctx);
    if (icon_) SetIcon(*icon_, ctx);
    icon_ = nullptr;
  }
  // After a stall, start afresh rather than run a burst of frames to catch up.
  due_ = std::max(due_ + SDL_GetPerformanceFrequency() / kFramesPerSecond, now);
}

// While something moves: until the next frame is due, handling the events that come
// meanwhile. While the game rests: until an event arrives (left queued, so that the frame
// over the rest runs before it) or the game's next timed wait is due. Whether it rested.
bool SdlApp::Wait(Context& ctx) {
  const double idle = RestSeconds(ctx);
  const bool rests = idle > 0;
  if (rests && std::isinf(idle)) {
    SDL_WaitEvent(nullptr);
    return true;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 until = due_;
  if (rests) until = std::max(due_, last_ + static_cast<Uint64>(std::ceil(idle * static_cast<double>(frequency))));
  for (Uint64 now = SDL_GetPerformanceCounter(); now < until; now = SDL_GetPerformanceCounter()) {
    // Rounded up: waking a little late is fine, spinning on a zero timeout is not.
    int milliseconds = static_cast<int>(std::min(Seconds(until - now) * 1000 + 1, 1e9));
    if (rests) {
      if (SDL_WaitEventTimeout(nullptr, milliseconds)) break;
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) router_.Handle(event, ctx);
    if (router_.QuitRequested()) break;
  }
  return rests;
}

// Paced by the host, which calls every display frame: a resting game asks the host for no more
// calls until an event is queued or its next timed wait is due. Sets `rested` as Wait returns it.
bool SdlApp::FrameDue(Context& ctx, bool& rested) {
  const double idle = RestSeconds(ctx);
  rested = idle > 0;
  if (!rested) return true;
  SDL_PumpEvents();
  const double rest = idle - Seconds(SDL_GetPerformanceCounter() - last_);
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || rest <= 0) return true;
  // No frames until then, or until an event is queued (WakeOnEvent).
  FrameLoop::Rest(rest);
  return false;
}

int SdlApp::WakeOnEvent(void*, SDL_Event*) {
  FrameLoop::Wake();
  return 0;
}

// How long the game may rest from now: 0 while anything moves.
double SdlApp::RestSeconds(Context& ctx) const {
  // A run of a set number of frames counts frames of the loop, so it never rests.
  if (quitAfterFrames_ > 0) return 0;
  return std::min(ctx.IdleSeconds(), audio_ ? audio_->SecondsToRest() : std::numeric_limits<double>::infinity());
}

void SdlApp::OpenAudio(Context& ctx) {
  audio_ = dynamic_cast<SdlAudio*>(&ctx.GetAudio());
  if (audio_ && !audio_->Open(ctx.GetLog())) audio_ = nullptr;
}

bool SdlApp::OpenWindow(const WindowOptions& options, Context& ctx) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ctx.GetLog().Error(std::string("Window : ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  const SDL_Rect place = WindowPlacement::Opening(options.lastGeometry, UsableDisplays());
  window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    ctx.GetLog().Error(std::string("Window : ") + SDL_GetError());
    return false;
  }
  icon_ = &options.icon;
  if (!CreateRenderer(options.renderer, ctx)) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  router_.SetWindowSize(width, height);
  FollowWindowSize(ctx);
  ctx.GetLog().Info("Window : " + std::to_string(width) + "x" + std::to_string(height) + " " + RendererName(renderer_));
  // F11: the desktop's full screen, which leaves the display's mode alone.
  ctx.Keyboard().onFullScreen = [window = window_](bool full) {
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  };
  return true;
}

void SdlApp::SetIcon(const DrawList& icon, Context& ctx) {
  if (icon.commands.empty()) return;
  // With the window's fonts, already open.
  auto picture = SquarePicture::Paint(icon, kIconPixels, painter_->Fonts(), ctx.GetLog());
  if (picture) SDL_SetWindowIcon(window_, picture.get());
}

bool SdlApp::CreateRenderer(RendererChoice choice, Context& ctx) {
  bool gpu = choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && GpuProbe::Available(window_));
  SDL_Surface* surface = nullptr;
  if (gpu) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) ctx.GetLog().Error(std::string("Renderer : ") + SDL_GetError());
  }
  if (!renderer_) {
    // Without this SDL backs the window surface with OpenGL, loading a whole GL driver only to
    // copy pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL's software renderer for the window draws into the window's surface and follows it
    // through every resize, so its textures (every text drawn) outlive the old surface.
    // Presenting is ours, area by area (Present), never the renderer's whole-window push.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    surface = renderer_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface) {
      ctx.GetLog().Error(std::string("Renderer : ") + SDL_GetError());
      return false;
    }
    onSurface_ = true;
    SDL_GetWindowSize(window_, &surfaceSize_.x, &surfaceSize_.y);
  }
  painter_ = std::make_unique<SdlPainter>(renderer_, SdlPainter::FontsIn(ctx.AssetDir()), ctx.GetLog(), surface);
  return true;
}

// The scene lays out what lies beyond the canvas for the window it is shown in, so it learns
// of a resize before the frame that follows it.
void SdlApp::FollowWindowSize(Context& ctx) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  if (width != ctx.Window().WindowWidth() || height != ctx.Window().WindowHeight()) ctx.SetWindowSize(width, height);
}

// A new size means a new window surface: the old one is gone, and the painter wrote into it.
// The painter stays, and with it its fonts, glyphs and every text whose size did not change.
bool SdlApp::FollowSurface() {
  SDL_Point size{};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  if (size.x == surfaceSize_.x && size.y == surfaceSize_.y) return true;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  painter_->UseSurface(surface);
  surfaceSize_ = size;
  painted_ = false;
  return true;
}

void SdlApp::PaintIfChanged(Context& ctx) {
  if (onSurface_ && !FollowSurface()) return;
  BuildDrawList(ctx, next_);
  // The window's surface keeps its picture: shown again (exposed, restored), it is pushed
  // again rather than painted anew. Elsewhere, and on a new surface, everything is painted.
  const bool shownAgain = router_.TakeRepaint();
  // A new clear colour shows on the bars as well as on the canvas.
  const bool whole = !painted_ || (shownAgain && !onSurface_) || next_.clearColor != lastPainted_.clearColor;
  const bool changed = !(next_ == lastPainted_);
  if (!whole && !changed && !shownAgain) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Viewport viewport = ctx.FitWindow(width, height);
  if (whole || !onSurface_) {
    painter_->Paint(next_, viewport);
    Present(nullptr);
  } else {
    SDL_Rect area{};
    if (changed) {
      area = painter_->Paint(next_, viewport, DrawListDamage::Between(lastPainted_, next_).value_or(viewport.CanvasArea()));
    }
    if (shownAgain) Present(nullptr);
    else if (!SDL_RectEmpty(&area)) Present(&area);
  }
  std::swap(lastPainted_, next_);
  painted_ = true;
}

// `area`: the window pixels that changed, or nullptr for all of them.
void SdlApp::Present(const SDL_Rect* area) {
  if (!onSurface_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  if (area)
    SDL_UpdateWindowSurfaceRects(window_, area, 1);
  else
    SDL_UpdateWindowSurface(window_);
}

// Maximised or full screen, the window's geometry is the display's, not the player's choice.
void SdlApp::RememberPlacement() {
  if (!keepGeometry_ || SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  SDL_Rect window{};
  SDL_GetWindowPosition(window_, &window.x, &window.y);
  SDL_GetWindowSize(window_, &window.w, &window.h);
  keepGeometry_(window);
}

void SdlApp::Close() {
  if (FrameLoop::HostPaced()) SDL_DelEventWatch(WakeOnEvent, nullptr);
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  painted_ = false;
  onSurface_ = false;
  audio_ = nullptr;
  icon_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

}  // namespace platform
