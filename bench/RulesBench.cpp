// Verification of played games on one core: the turns a second RecordReplay::Replay replays
// over a set of typical games (random seeds, a few hammers and swaps, some hundred turns each),
// from the records themselves and from their texts, as a server receives them.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "rules/RandomPlayer.h"
#include "rules/RecordReplay.h"

namespace {

using tumblor::rules::GameRecord;
using tumblor::rules::RecordReplay;

constexpr int kGames = 64;

const std::vector<GameRecord>& PlayedGames() {
  static const std::vector<GameRecord> games = [] {
    std::vector<GameRecord> played;
    std::mt19937_64 seeds(2024);
    for (int i = 0; i < kGames; ++i) {
      const int tools = 1 + static_cast<int>(seeds() % 5);
      played.push_back(*tumblor::testing::RandomPlayer::Play(
                            {.seed = seeds(), .hammers = tools, .swaps = tools, .toolEvery = 15})
                            .Record());
    }
    return played;
  }();
  return games;
}

const std::vector<std::string>& PlayedGameTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> written;
    for (const GameRecord& record : PlayedGames()) written.push_back(record.ToText());
    return written;
  }();
  return texts;
}

template <class Input>
void ReplayAll(benchmark::State& state, const std::vector<Input>& inputs) {
  long turns = 0;
  for (auto _ : state)
    for (const Input& input : inputs) {
      const tumblor::rules::ReplayResult result = RecordReplay::Replay(input);
      if (!result.valid) {
        state.SkipWithError(result.reason.c_str());
        return;
      }
      turns += result.turns;
    }
  state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
  state.counters["turns_per_game"] = static_cast<double>(turns) / static_cast<double>(state.iterations() * inputs.size());
}

void ReplayOfRecords(benchmark::State& state) { ReplayAll(state, PlayedGames()); }
void ReplayOfTexts(benchmark::State& state) { ReplayAll(state, PlayedGameTexts()); }
BENCHMARK(ReplayOfRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayOfTexts)->Unit(benchmark::kMillisecond);

}  // namespace
