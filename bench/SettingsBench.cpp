// One save as the game makes it after a merge: a few counters changed in a file store of
// about thirty keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

void SettingsSaveOfThreeChangedKeys(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "tumblor-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    platform::Log log;
    platform::Settings settings(std::filesystem::path(folder) / "settings.db", log);
    for (int i = 0; i < 30; ++i) settings.SetInt("Counter" + std::to_string(i), i);
    settings.Save();
    int generation = 0;
    for (auto _ : state) {
      ++generation;
      settings.SetInt("Counter3", generation);
      settings.SetInt("Counter17", generation);
      settings.SetInt("Counter29", generation);
      if (!settings.Save()) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(SettingsSaveOfThreeChangedKeys);

}  // namespace
