// The software renderer painting the board into a surface, as the window and a screenshot do,
// at a phone's size, the canvas's own (1080 x 1920) and a 4K portrait display's (2160 x 3840):
// the first paint, with every text still to be rendered (as after the window is resized), and a
// repaint with the text cache warm; and the frames of the start cover's pulsing button at the
// canvas's size, each repainting only the area that changed since the frame before.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GameRun.h"
#include "game/GameController_Tumblor.h"
#include "platform/Viewport.h"
#include "platform/sdl/DrawListDamage.h"
#include "platform/sdl/SdlPainter.h"
#include "progress/Director.h"

namespace {

using tumblor::GameRun;

struct Target {
  Target(int width = static_cast<int>(platform::kCanvasWidth), int height = static_cast<int>(platform::kCanvasHeight)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// A board with a spread of numbers, as in a game well under way.
bool FillBoard(GameRun& run) {
  tumblor::GameController_Tumblor* controller = run.Started() ? run.Controller() : nullptr;
  if (!controller) return false;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 4; ++y) controller->PlaceBrick({x, y}, 2 << ((x * 4 + y) % 14));
  run.Frames(2);
  return true;
}

void Paint(benchmark::State& state, bool warm) {
  GameRun run;
  Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!FillBoard(run) || !target.renderer) {
    state.SkipWithError("no game or no software renderer");
    return;
  }
  const platform::DrawList list = platform::BuildDrawList(*run.ctx);
  const platform::Viewport viewport = platform::Viewport::Fit(target.surface->w, target.surface->h);
  auto fonts = platform::SdlPainter::FontsIn(run.ctx->AssetDir());
  auto painter = std::make_unique<platform::SdlPainter>(target.renderer, fonts, run.ctx->GetLog(), target.surface);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      painter = std::make_unique<platform::SdlPainter>(target.renderer, fonts, run.ctx->GetLog(), target.surface);
      state.ResumeTiming();
    }
    painter->Paint(list, viewport);
    SDL_RenderFlush(target.renderer);
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["s/pixel"] = benchmark::Counter(static_cast<double>(state.range(0) * state.range(1)),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Frames of the pulse's first beat, after the steady cover has been painted once.
void PulseFrameOfTheCover(benchmark::State& state) {
  GameRun run;
  Target target;
  tumblor::Director* director = run.Started() ? tumblor::Director::Instance() : nullptr;
  if (!director || !director->TapToPlayScreen || !target.renderer) {
    state.SkipWithError("no game, no cover or no software renderer");
    return;
  }
  const platform::Viewport viewport = platform::Viewport::Fit(target.surface->w, target.surface->h);
  platform::SdlPainter painter(target.renderer, platform::SdlPainter::FontsIn(run.ctx->AssetDir()), run.ctx->GetLog(),
                               target.surface);
  // Showing the cover starts its pulse over.
  director->TapToPlayScreen->SetActive(true);
  std::vector<platform::DrawList> frames{platform::BuildDrawList(*run.ctx)};
  painter.Paint(frames.front(), viewport);
  for (int i = 0; i < 84; ++i) {
    run.Frames(1);
    frames.push_back(platform::BuildDrawList(*run.ctx));
  }
  if (std::all_of(frames.begin(), frames.end(), [&](const platform::DrawList& f) { return f == frames.front(); })) {
    state.SkipWithError("the cover does not pulse");
    return;
  }
  size_t frame = 1;
  for (auto _ : state) {
    auto damage = platform::DrawListDamage::Between(frames[frame - 1], frames[frame]);
    if (damage) painter.Paint(frames[frame], viewport, *damage);
    SDL_RenderFlush(target.renderer);
    frame = frame + 1 < frames.size() ? frame + 1 : 1;
  }
}

void FirstPaintOfTheBoard(benchmark::State& state) { Paint(state, false); }
void RepaintOfTheBoard(benchmark::State& state) { Paint(state, true); }
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({540, 960})->Args({1080, 1920})->Args({2160, 3840})->ArgNames({"width", "height"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(FirstPaintOfTheBoard)->Apply(Sizes);
BENCHMARK(RepaintOfTheBoard)->Apply(Sizes);
BENCHMARK(PulseFrameOfTheCover)->Unit(benchmark::kMicrosecond);

}  // namespace
