/*
 * Runs the whole SdlApp loop on a real Context and checks what only a full run shows: pacing,
 * sleeping, clicks, resizing, the audio device's rest and saved settings. Run blocks until
 * something calls Quit, so the scenes drive themselves: small components act on chosen frame
 * numbers from Update, or a second thread posts the quit to the main thread. The components keep
 * what they saw in their fields, which the tests read after Run returns and while the Context
 * still lives.
 */
#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "PictureDifference.h"
#include "TempDir.h"
#include "platform/Context.h"
#include "platform/DrawListBuilder.h"
#include "platform/Input.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Viewport.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlOwners.h"
#include "platform/sdl/SdlPainter.h"

using namespace platform;

namespace {

// Asks to quit after a number of frames, moving its image every few frames meanwhile, and
// clicks the window's lower-left quarter once on the way.
struct Stopper : Component {
  int quitAfter = 0;
  int frames = 0;
  void Update() override {
    ++frames;
    if (frames % 10 == 0) Rect().anchoredPosition.x += 5;
    // Height decides the scale, 652 / 1920 = 0.3396, so row 489 is (652 - 489) / 0.3396 = 480
    // units up and column 92 is about 270.5 units across.
    if (frames == 5) Click(92, 489);  // canvas (270, 480): the window is 367x652 on the dummy display
    if (frames == quitAfter) Context::Current().GetServices().Quit();
  }
  // Press and release at the same point make one click. SDL_PushEvent copies the event into its
  // queue, so the local may go out of scope.
  static void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    }
  }
};

// Counts frames without asking for them, as a scene at rest does.
struct FrameCounter : Component {
  int frames = 0;
  void Update() override { ++frames; }
  // Update still runs in frames that something else causes; the count therefore shows how often
  // the loop woke.
  bool NeedsUpdate() const override { return false; }
};

struct ClickRecorder : Component {
  std::vector<Vec2> clicks;
  std::uint32_t HandledPointerEvents() const override { return kPointerClick; }
  void OnPointerClick(const PointerEvent& event) override { clicks.push_back(event.position); }
};

// User plus system time of the whole process, all threads included, so work done off the main
// thread counts too.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

TEST(SdlApp, RunsPacedFramesUntilTheGameQuitsAndSavesOnTheWayOut) {
  tumblor::testing::TempDir temp("tumblor-app");
  // The inner block ends the Context before the settings are opened again, so the last check reads
  // the stored file and not live state.
  const std::filesystem::path& dir = temp.Path();
  {
    Context::Options options;
    options.dataDir = dir;
    options.assetDir = TUMBLOR_ASSET_DIR;
    options.audio = std::make_unique<SdlAudio>();
    Context ctx(std::move(options));
    GameObject& object = ctx.CreateObject("Stopper", &ctx.SceneRoot());
    // Anchored over the lower-left quarter, 540 x 960 units, whose centre (270, 480) is where the
    // Stopper clicks.
    object.Rect().SetAnchors({0, 0}, {0.5f, 0.5f});
    object.Rect().sizeDelta = {0, 0};
    object.AddComponent<Image>();
    auto& stopper = object.AddComponent<Stopper>();
    auto& clicks = object.AddComponent<ClickRecorder>();
    stopper.quitAfter = 45;
    ctx.Prefs().SetInt("Played", 1);

    auto start = std::chrono::steady_clock::now();
    double cpuStart = ProcessCpuSeconds();
    std::optional<SDL_Rect> kept;
    EXPECT_EQ(SdlApp().Run(ctx, {.renderer = RendererChoice::Software,
                                 .keepGeometry = [&kept](const SDL_Rect& window) { kept = window; }}),
              0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = ProcessCpuSeconds() - cpuStart;

    EXPECT_EQ(stopper.frames, 45);
    ASSERT_EQ(clicks.clicks.size(), 1u) << "a click in the window reaches the scene in canvas units";
    // One window pixel is about 2.9 canvas units here, so a tolerance of 3 allows for whole-pixel
    // mouse positions.
    EXPECT_NEAR(clicks.clicks[0].x, 270, 3);
    EXPECT_NEAR(clicks.clicks[0].y, 480, 3);
    // 45 frames have 44 gaps between them, about 0.733 s at full pace.
    EXPECT_GE(wall, 44 / 60.0 - 0.01) << "paced at 60 frames per second";
    EXPECT_LT(cpu, wall / 2) << "waiting must sleep, not spin";
    // The dummy display is 1024x768: the window takes 85 % of its height, in the canvas's shape.
    EXPECT_TRUE(ctx.GetLog().Contains("Window : 367x652 software"));
    ASSERT_TRUE(kept) << "the window's geometry is handed on for the next start";
    // 85 % of 768 is 652.8, cut to 652; 652 x 1080 / 1920 = 366.75 gives 367.
    EXPECT_EQ(kept->w, 367);
    EXPECT_EQ(kept->h, 652);
  }
  Log log;
  Settings reopened(dir / "settings.db", log);
  EXPECT_EQ(reopened.GetInt("Played"), 1);
}

// Resizes the window once its first frames are painted, and a few frames later keeps a copy of
// what the window shows and quits.
struct Resizer : Component {
  SDL_Point size{};
  int frames = 0;
  tumblor::testing::SurfacePtr shown;
  void Update() override {
    SDL_Window* window = nullptr;
    // The component is given no window handle, so it tries ids in turn until one names a live
    // window; the bound keeps the search finite.
    for (Uint32 id = 1; !window && id < 1000; ++id) window = SDL_GetWindowFromID(id);
    // By frame 3 the painter has already drawn at the old size, so it carries used fonts and texts
    // into the resize.
    if (++frames == 3) SDL_SetWindowSize(window, size.x, size.y);
    if (frames == 8) {
      // The window's surface goes away with the window, so a copy is kept. Its format matches the
      // test's own surface, which lets the two be compared pixel by pixel.
      shown.reset(SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_RGB888, 0));
      Context::Current().GetServices().Quit();
    }
  }
};

// The painter outlives a resize, with its fonts and the texts it drew: on the new surface it
// must paint what a painter made for that surface paints, whether the texts keep their pixel
// size (the window only taller, the canvas letterboxed anew) or not.
TEST(SdlApp, PaintsTheResizedWindowAsAPainterMadeForItWould) {
  // At 367 x 800 the width decides and the scale stays near 0.34, so the 120-unit label remains
  // about 41 px. At 520 x 700 it becomes 700 / 1920 = 0.365 and the label grows to about 44 px.
  for (SDL_Point size : {SDL_Point{367, 800}, SDL_Point{520, 700}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    tumblor::testing::TempDir temp("tumblor-resize");
    Context::Options options;
    options.dataDir = temp.Path();
    options.assetDir = TUMBLOR_ASSET_DIR;
    Context ctx(std::move(options));
    GameObject& panel = ctx.CreateObject("Panel", &ctx.SceneRoot());
    panel.Rect().SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
    panel.Rect().sizeDelta = {0, 0};
    Image& image = panel.AddComponent<Image>();
    image.sprite = MakeSprite("Panel", SpriteShape::RoundedRect);
    image.color = {0.8f, 0.3f, 0.2f, 1};
    Text& label = ctx.CreateObject("Label", &panel).AddComponent<Text>();
    label.text = "2048";
    label.fontSize = 120;
    auto& resizer = panel.AddComponent<Resizer>();
    resizer.size = size;
    ASSERT_EQ(SdlApp().Run(ctx, {.renderer = RendererChoice::Software}), 0);
    ASSERT_TRUE(resizer.shown);
    // The comparison walks both pictures by the reference's size, so a smaller one would be read
    // past its end; ASSERT stops the test before that.
    ASSERT_EQ(resizer.shown->w, size.x);
    ASSERT_EQ(resizer.shown->h, size.y);
    EXPECT_EQ(ctx.Window().WindowWidth(), size.x) << "the scene lays out for the resized window";
    EXPECT_EQ(ctx.Window().WindowHeight(), size.y);

    // Surface, renderer and painter are declared in this order so that they are destroyed in
    // reverse, the painter before the renderer it draws with.
    tumblor::testing::SurfacePtr fresh(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888));
    tumblor::testing::RendererPtr renderer(SDL_CreateSoftwareRenderer(fresh.get()));
    SdlPainter painter(renderer.get(), SdlPainter::FontsIn(TUMBLOR_ASSET_DIR), ctx.GetLog(), fresh.get());
    painter.Paint(BuildDrawList(ctx), Viewport::Fit(size.x, size.y));
    // SDL may batch draw calls; the flush brings them onto the surface before its pixels are read.
    SDL_RenderFlush(renderer.get());
    // Only channel gaps above 2 count as differing, so rounding is forgiven but a shifted edge is
    // not.
    EXPECT_EQ(tumblor::testing::PictureDifference::Between(fresh.get(), resizer.shown.get()).differing, 0);
  }
}

TEST(SdlApp, SleepsWhileNothingMovesAndWakesForWorkPostedFromAnotherThread) {
  tumblor::testing::TempDir temp("tumblor-rest");
  {
    Context::Options options;
    options.dataDir = temp.Path();
    options.assetDir = TUMBLOR_ASSET_DIR;
    Context ctx(std::move(options));
    auto& counter = ctx.CreateObject("Counter", &ctx.SceneRoot()).AddComponent<FrameCounter>();
    // The loop has no frame of its own due when this post arrives, so it has to wake the sleeping
    // main thread.
    std::thread poster([&ctx] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      ctx.MainThread().Post([&ctx] { ctx.GetServices().Quit(); });
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SdlApp().Run(ctx, {.renderer = RendererChoice::Software}), 0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Joined while the Context is still alive, since the thread uses it; destroying a joinable
    // std::thread would also end the program.
    poster.join();
    EXPECT_LT(counter.frames, 8) << "paced frames would have run about 24 times";
    EXPECT_LT(wall, 5) << "the post ends the sleep, not some later event";
  }
}

// Checks, each frame, whether the audio device is open; keeps the scene moving for a while.
struct DeviceWatcher : Component {
  // Not owned: the Context holds the audio, and the test sets this pointer before Run.
  SdlAudio* audio = nullptr;
  int movingFrames = 0;
  int frames = 0;
  bool closedWhileMoving = false;
  void Update() override {
    ++frames;
    // The first frame is not judged; frames 2 to movingFrames are, the last one included.
    if (frames > 1 && frames <= movingFrames && !audio->HasDevice()) closedWhileMoving = true;
  }
  // Turns false once movingFrames updates have run, and from then on the scene is at rest.
  bool NeedsUpdate() const override { return frames < movingFrames; }
};

TEST(SdlApp, AudioRestsOnlyOnceNothingMoves) {
  tumblor::testing::TempDir temp("tumblor-audio-rest");
  {
    Context::Options options;
    options.dataDir = temp.Path();
    options.assetDir = TUMBLOR_ASSET_DIR;
    auto audio = std::make_unique<SdlAudio>(0.05);  // quiet long enough after 3 frames
    // Taken before the move: ownership passes to the Context, but the object stays at the same
    // address.
    SdlAudio& device = *audio;
    options.audio = std::move(audio);
    Context ctx(std::move(options));
    auto& watcher = ctx.CreateObject("Watcher", &ctx.SceneRoot()).AddComponent<DeviceWatcher>();
    watcher.audio = &device;
    // 30 frames last about 0.5 s, ten times the quiet limit, so a device closed for quiet alone
    // would be caught while the scene moves.
    watcher.movingFrames = 30;
    std::thread poster([&ctx] {
      // Leaves roughly 0.7 s of rest after the moving frames, ample for the 0.05 s limit to pass
      // before the quit.
      std::this_thread::sleep_for(std::chrono::milliseconds(1200));
      ctx.MainThread().Post([&ctx] { ctx.GetServices().Quit(); });
    });
    EXPECT_EQ(SdlApp().Run(ctx, {.renderer = RendererChoice::Software}), 0);
    const bool openAtQuit = device.HasDevice();
    poster.join();
    EXPECT_GE(watcher.frames, 30);
    EXPECT_FALSE(watcher.closedWhileMoving) << "closing the device stalls a moving frame";
    EXPECT_FALSE(openAtQuit) << "at rest, the quiet device is closed";
  }
}

TEST(GpuProbe, LooksForARenderNode) {
  tumblor::testing::TempDir temp("tumblor-dri");
  const std::filesystem::path& dir = temp.Path();
  EXPECT_FALSE(GpuProbe::HasRenderNode(dir / "missing"));
  // The temporary stream closes at the end of the statement, so the file exists before the probe
  // looks. A plain file will do, as the answer rests on the directory's entries and not on a
  // working device.
  std::ofstream(dir / "card0").put('x');
  EXPECT_FALSE(GpuProbe::HasRenderNode(dir)) << "a display card node alone cannot render off screen";
  std::ofstream(dir / "renderD128").put('x');
  EXPECT_TRUE(GpuProbe::HasRenderNode(dir));
}
