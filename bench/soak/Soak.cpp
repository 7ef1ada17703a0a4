// The soak: whole games one after another in one process, each dropped into random columns
// until the board is full, then restarted as the restart button does. Prints the resident
// memory after the first game, once warmed up and after the last; a long session must not
// grow. With --most-growth-mib, a growth past that many MiB from the warmed-up point to the
// last game fails the run (exit status 1).
//
// Why from a warmed-up point: the first games grow resident memory by most of a MiB that
// never comes back and never grows again. The live heap stays flat from game to game; what
// grows is memory kept in bounds that takes some games to fill (the last lines of the log,
// the last sounds played) and the allocator's high-water mark, which rises once its threshold
// for mapping large blocks apart has moved up. From game kWarmUpGames on, a thousand games
// moved it by a few KiB, so a leak of a KiB or more a game still fails the bound.
// Usage: tumblor_soak [GAMES] [--most-growth-mib MIB]
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "GameRun.h"
#include "game/input/TapInputController.h"
#include "platform/GameObject.h"

namespace {

using tumblor::GameRun;

// VmRSS of this process in KiB, 0 when unknown.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

constexpr int kWarmUpGames = 50;

bool Busy(const tumblor::GameController_Tumblor& c) { return c.isAnimating || c.isFalling || c.isWaitAnim; }

// One game of random drops to its end; the number of turns, or -1 when a turn never settles.
int PlayOneGame(GameRun& run, std::mt19937& random) {
  constexpr int kMaxTurnFrames = 120 * 60;
  int turns = 0;
  for (auto* c = run.Controller(); c && !c->IsGameOver(); c = run.Controller()) {
    platform::GameObject* strip = c->tapInputController->Owner().Child(static_cast<int>(random() % 5));
    platform::Vec2 centre = strip->Rect().LocalToWorld().Apply({0, 0});
    run.ctx->GetInput().QueuePointer(platform::PointerAction::Down, centre);
    run.ctx->GetInput().QueuePointer(platform::PointerAction::Up, centre);
    int frames = 0;
    do run.Frames(1);
    while (++frames < kMaxTurnFrames && run.Controller() && !run.Controller()->IsGameOver() && Busy(*run.Controller()));
    if (frames == kMaxTurnFrames) return -1;
    ++turns;
  }
  return turns;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 1000;
  double mostGrowthMiB = -1;  // no bound
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--most-growth-mib" && i + 1 < argc)
      mostGrowthMiB = std::stod(argv[++i]);
    else
      games = std::stoi(arg);
  }
  GameRun run;
  if (!run.Started()) {
    std::fprintf(stderr, "cannot make a temporary data folder\n");
    return 1;
  }
  std::mt19937 random(1234);
  // A short run has its growth measured from its first game.
  const int warmUpGame = games > 2 * kWarmUpGames ? kWarmUpGames : 1;
  long first = 0, warm = 0;
  long turns = 0;
  for (int game = 1; game <= games; ++game) {
    int played = PlayOneGame(run, random);
    if (played < 0) {
      std::fprintf(stderr, "game %d: a turn never settled\n", game);
      return 1;
    }
    turns += played;
    if (game == 1) first = ResidentKiB();
    if (game == warmUpGame) warm = ResidentKiB();
    run.ctx->LoadScene(run.ctx->SceneName());
    run.PassStartScreens();
  }
  long last = ResidentKiB();
  const double growthMiB = (last - warm) / 1024.0;
  std::printf("%d games, %ld turns; resident memory after the first game %.1f MiB, after game %d %.1f MiB, "
              "after the last %.1f MiB (%+.2f MiB since game %d)\n",
              games, turns, first / 1024.0, warmUpGame, warm / 1024.0, last / 1024.0, growthMiB, warmUpGame);
  if (mostGrowthMiB >= 0 && growthMiB > mostGrowthMiB) {
    std::fprintf(stderr, "resident memory grew by more than %.1f MiB since game %d\n", mostGrowthMiB, warmUpGame);
    return 1;
  }
  return 0;
}
