#include "platform/sdl/SdlApp.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/SdlAudio.h"

using namespace platform;

namespace {

// Asks to quit after a number of frames, moving its image every few frames meanwhile.
struct Stopper : Component {
  int quitAfter = 0;
  int frames = 0;
  void Update() override {
    ++frames;
    if (frames % 10 == 0) Rect().anchoredPosition.x += 5;
    if (frames == quitAfter) Context::Current().GetServices().Quit();
  }
};

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("tumblor-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

TEST(SdlApp, RunsPacedFramesUntilTheGameQuitsAndSavesOnTheWayOut) {
  auto dir = TempDir("app");
  {
    Context::Options options;
    options.dataDir = dir;
    options.assetDir = TUMBLOR_ASSET_DIR;
    options.audio = std::make_unique<SdlAudio>();
    Context ctx(std::move(options));
    GameObject& object = ctx.CreateObject("Stopper", &ctx.SceneRoot());
    object.AddComponent<Image>();
    auto& stopper = object.AddComponent<Stopper>();
    stopper.quitAfter = 45;
    ctx.Prefs().SetInt("Played", 1);

    auto start = std::chrono::steady_clock::now();
    double cpuStart = ProcessCpuSeconds();
    EXPECT_EQ(SdlApp().Run(ctx, {.renderer = RendererChoice::Software}), 0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = ProcessCpuSeconds() - cpuStart;

    EXPECT_EQ(stopper.frames, 45);
    EXPECT_GE(wall, 44 / 60.0 - 0.01) << "paced at 60 frames per second";
    EXPECT_LT(cpu, wall / 2) << "waiting must sleep, not spin";
    // The dummy display is 1024x768: the window shrinks to fit it, keeping its shape.
    EXPECT_TRUE(ctx.GetLog().Contains("Window : 388x691 software"));
    Settings reopened(dir / "settings.db", ctx.GetLog());
    EXPECT_EQ(reopened.GetInt("Played"), 1);
  }
  std::filesystem::remove_all(dir);
}

TEST(GpuProbe, LooksForARenderNode) {
  auto dir = TempDir("dri");
  std::filesystem::create_directories(dir);
  EXPECT_FALSE(GpuProbe::HasRenderNode(dir / "missing"));
  std::ofstream(dir / "card0").put('x');
  EXPECT_FALSE(GpuProbe::HasRenderNode(dir)) << "a display card node alone cannot render off screen";
  std::ofstream(dir / "renderD128").put('x');
  EXPECT_TRUE(GpuProbe::HasRenderNode(dir));
  std::filesystem::remove_all(dir);
}
