// A number the board has not shown before, as a merge makes one, drawn into a texture: composed
// from the glyphs the board's digits have cached already, against the same with a glyph cache
// too small to keep any, which rasterises every digit again.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "GameRun.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlTextCache.h"

namespace {

using tumblor::GameRun;

constexpr int kBrickTextPixels = 72;

void NewNumber(benchmark::State& state, platform::GlyphCache::Limits glyphs) {
  GameRun run;  // for the asset folder and the log
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (run.Started() && renderer) {
    platform::SdlTextCache texts(renderer, platform::SdlPainter::FontsIn(run.ctx->AssetDir()), run.ctx->GetLog(),
                                 {.glyphs = glyphs});
    texts.Get("0123456789", kBrickTextPixels, true, platform::TextAlign::Center);
    int number = 1000;
    for (auto _ : state)
      benchmark::DoNotOptimize(texts.Get(std::to_string(number++), kBrickTextPixels, true, platform::TextAlign::Center));
  } else {
    state.SkipWithError("no game or no software renderer");
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

void NewNumberFromCachedGlyphs(benchmark::State& state) { NewNumber(state, {}); }
void NewNumberRasterisedEachTime(benchmark::State& state) { NewNumber(state, {.entries = 1, .bytes = 1}); }

}  // namespace

BENCHMARK(NewNumberFromCachedGlyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK(NewNumberRasterisedEachTime)->Unit(benchmark::kMicrosecond);
