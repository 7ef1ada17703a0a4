// Frames of the whole game as the frame loop runs them: one RunFrame, then the draw list built
// and compared with the last one (that comparison decides whether to repaint). Painting itself
// is left out; it belongs to the backend.
#include <benchmark/benchmark.h>

#include "GameRun.h"
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"

namespace {

using tumblor::Coords;
using tumblor::GameController_Tumblor;
using tumblor::GameRun;

void IdleGameFrame(benchmark::State& state) {
  GameRun run;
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
void ArmChain(GameRun& run, GameController_Tumblor& controller, bool& done) {
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 7; ++y) controller.PlaceBrick({x, y}, StartNumber(x, y));
  run.ctx->CollectGarbage();  // the replaced bricks are released here, not in a timed frame
  done = false;
  controller.Merges().Merge({Coords{0, 0}}, [&done] { done = true; });
}

void MergeChainFrameOnAFullBoard(benchmark::State& state) {
  GameRun run;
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
