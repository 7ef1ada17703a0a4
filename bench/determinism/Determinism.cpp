// The determinism table: random games played through the real headless scene, each turn checked
// against the rules' replay of the game's record (tests/game/RecordCheckedGame.h), one game per
// seed from --first-seed on. Prints what the games played and how many disagreed; the first
// disagreement names its seed and move, and any fails the run (exit status 1).
// With --records FILE, the final record of every game goes to FILE, one a line, for a replay
// elsewhere (the browser's test compares its verdicts with `tumblor --verify`).
// Usage: tumblor_determinism [GAMES] [--first-seed SEED] [--records FILE]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/RecordCheckedGame.h"

namespace {

using tumblor::testing::CheckedGameReport;
using tumblor::testing::RecordCheckedGame;

struct Table {
  int games = 0, ended = 0, startNumbers = 0, startForms = 0, soundOn = 0, adsShown = 0, mismatches = 0;
  long turns = 0, drops = 0, topMerges = 0, hammers = 0, swaps = 0;
  std::string firstMismatch;

  void Add(const CheckedGameReport& game) {
    ++games;
    ended += game.ended;
    turns += game.turns;
    drops += game.drops;
    topMerges += game.topMerges;
    hammers += game.hammers;
    swaps += game.swaps;
    startNumbers += game.startNumber != 0;
    startForms += game.startForm;
    soundOn += game.sound;
    adsShown += game.adsShown;
    if (game.mismatch.empty()) return;
    if (mismatches++ == 0) firstMismatch = game.mismatch;
  }

  void Print(double seconds) const {
    auto row = [](const char* what, const std::string& value) {
      std::printf("| %-14s | %-34s |\n", what, value.c_str());
    };
    auto n = [](long value) { return std::to_string(value); };
    row("", "");
    std::printf("|%s|%s|\n", std::string(16, '-').c_str(), std::string(36, '-').c_str());
    row("games", n(games) + " (" + n(ended) + " played to their end)");
    row("turns", n(turns));
    row("drops", n(drops));
    row("top merges", n(topMerges));
    row("hammers", n(hammers));
    row("swaps", n(swaps));
    row("start numbers", n(startNumbers) + " (" + n(startForms) + " through the form)");
    row("sound on/off", n(soundOn) + " / " + n(games - soundOn));
    row("ads shown/not", n(adsShown) + " / " + n(games - adsShown));
    row("mismatches", n(mismatches));
    std::printf("%.1f s, %.2f ms a game\n", seconds, games ? 1000 * seconds / games : 0.0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  long games = 10000;
  std::uint32_t firstSeed = 1;
  std::string recordsPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--first-seed" && i + 1 < argc)
      firstSeed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
    else if (arg == "--records" && i + 1 < argc)
      recordsPath = argv[++i];
    else
      games = std::stol(arg);
  }
  std::ofstream records;
  if (!recordsPath.empty()) {
    records.open(recordsPath);
    if (!records) {
      std::fprintf(stderr, "cannot write %s\n", recordsPath.c_str());
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  Table table;
  for (long game = 0; game < games; ++game) {
    const CheckedGameReport report = RecordCheckedGame::Play(firstSeed + static_cast<std::uint32_t>(game));
    table.Add(report);
    if (records.is_open()) records << report.record << '\n';
  }
  table.Print(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (table.mismatches == 0) return 0;
  std::fprintf(stderr, "first mismatch: %s\n", table.firstMismatch.c_str());
  return 1;
}
