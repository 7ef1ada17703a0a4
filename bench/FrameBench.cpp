// Frames of the whole game as the frame loop runs them: one RunFrame, then the draw list built
// and compared with the last one (that comparison decides whether to repaint). Painting itself
// is left out; it belongs to the backend.
//
// The runs keep their settings in a temporary data folder, as on a phone, so the counter
// writes of a merge reach the disk inside the frame that makes them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameLauncher.h"
#include "StateDump.h"
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "platform/Context.h"
#include "platform/DrawListBuilder.h"
#include "progress/Director.h"

namespace {

using tumblor::Coords;
using tumblor::GameController_Tumblor;

constexpr float kFrame = 1.0f / 60.0f;

// A game run in its own data folder, started and past its start screens: the cover tapped,
// the daily reward closed and the ad loading cover gone.
class Run {
 public:
  Run() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumblor-frame-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    tumblor::LaunchOptions options;
    options.dataDir = folder_;
    options.assetDir = TUMBLOR_ASSET_DIR;
    options.seed = 1234;
    options.echoLog = false;
    ctx = tumblor::GameLauncher::MakeContext(std::move(options));
    tumblor::GameLauncher::LoadGame(*ctx);
    Frames(2);
    tumblor::Director* director = tumblor::Director::Instance();
    director->TapToPlay();
    if (director->RewardScreen) director->RewardScreen->SetActive(false);
    Frames(3 * 60);
    last_ = platform::BuildDrawList(*ctx);
  }
  ~Run() {
    ctx.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  bool Started() const { return ctx != nullptr; }
  GameController_Tumblor* Controller() { return tumblor::StateDump::Controller(*ctx); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ctx->RunFrame(kFrame);
  }
  // One frame as the frame loop makes it; true when the picture changed.
  bool Frame() {
    ctx->RunFrame(kFrame);
    platform::DrawList list = platform::BuildDrawList(*ctx);
    bool changed = !(list == last_);
    if (changed) last_ = std::move(list);
    return changed;
  }

  std::unique_ptr<platform::Context> ctx;

 private:
  std::filesystem::path folder_;
  platform::DrawList last_;
};

void IdleGameFrame(benchmark::State& state) {
  Run run;
  if (!run.Started()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  run.Frame();
  if (run.Frame()) {
    state.SkipWithError("the scene is not idle: the picture still changes");
    return;
  }
  int repaints = 0;
  for (auto _ : state) repaints += run.Frame();
  state.counters["repaints"] = repaints;
}
BENCHMARK(IdleGameFrame);

// Column 0 is a chain (2, 2, 4, ... 64 from the bottom): merging its bottom pair sets off six
// merges in a row, each with gravity, ending in one 128. The other columns alternate numbers
// that never meet the chain or each other, so the board stays full around it.
constexpr int kChainMerges = 6;

int StartNumber(int x, int y) {
  if (x == 0) return y == 0 ? 2 : 1 << y;
  const int base = x % 2 == 1 ? 256 : 1024;
  return y % 2 == 0 ? base : base * 2;
}

// Fills the board and starts the chain on it; `done` is set when the chain has ended.
void ArmChain(Run& run, GameController_Tumblor& controller, bool& done) {
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) controller.PlaceBrick({x, y}, StartNumber(x, y));
  run.ctx->CollectGarbage();  // the replaced bricks are released here, not in a timed frame
  done = false;
  controller.Merges().Merge({Coords{0, 0}}, [&done] { done = true; });
}

void MergeChainFrameOnAFullBoard(benchmark::State& state) {
  Run run;
  GameController_Tumblor* controller = run.Started() ? run.Controller() : nullptr;
  if (!controller) {
    state.SkipWithError("the game did not start");
    return;
  }
  bool done = false;
  // One untimed chain first, to check it is the chain described above.
  ArmChain(run, *controller, done);
  int framesPerChain = 0;
  for (; !done && framesPerChain < 60 * 60; ++framesPerChain) run.Frame();
  tumblor::NumberedBrick* survivor = controller->BrickAt({0, 0});
  if (!done || !survivor || survivor->Number() != 2 << kChainMerges) {
    state.SkipWithError("the chain did not run as set up");
    return;
  }

  ArmChain(run, *controller, done);
  int chains = 0;
  for (auto _ : state) {
    run.Frame();
    if (done) {
      state.PauseTiming();
      ++chains;
      ArmChain(run, *controller, done);
      state.ResumeTiming();
    }
  }
  state.counters["framesPerChain"] = framesPerChain;
  state.counters["chains"] = chains;
}
BENCHMARK(MergeChainFrameOnAFullBoard);

}  // namespace
