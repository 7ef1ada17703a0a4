// The driver's dump of a store with many keys: the time must grow in step with the keys.
#include <benchmark/benchmark.h>

#include <string>

#include "GameRun.h"
#include "StateDump.h"

namespace {

void DumpOfManyKeys(benchmark::State& state) {
  tumblor::GameRun run;
  if (!run.Started()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  for (long i = 0; i < state.range(0); ++i) run.ctx->Prefs().SetInt("key" + std::to_string(i), static_cast<int>(i));
  for (auto _ : state) benchmark::DoNotOptimize(tumblor::StateDump::Text(*run.ctx));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DumpOfManyKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
