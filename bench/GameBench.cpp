// Whole games as the automation driver plays them, headless and as fast as the machine
// allows: a drop into a random column, frames until the turn is over, and after a game over
// RESTART and the cover tapped; fifty games in one run. Frames only, nothing drawn.
#include <benchmark/benchmark.h>

#include <random>

#include "GameRun.h"
#include "game/input/TapInputController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

namespace {

using tumblor::GameRun;

constexpr int kGames = 50;
// A game of random drops lasts a few hundred turns; this many frames means it is stuck.
constexpr long kMaxFramesPerGame = 1'000'000;

class Player {
 public:
  explicit Player(GameRun& run) : run_(run) {}

  // Plays `games` games; false if one got stuck.
  bool Play(int games) {
    for (int played = 0; played < games; ++played)
      if (!PlayOne()) return false;
    return true;
  }
  long Frames() const { return frames_; }

 private:
  bool PlayOne() {
    const long start = frames_;
    for (;;) {
      if (frames_ - start > kMaxFramesPerGame) return false;
      tumblor::GameController_Tumblor* controller = run_.Controller();
      if (!controller) return false;
      if (controller->IsGameOver()) return Press("RESTART") && Press("TapToPlay");
      if (!controller->isAnimating && !controller->isFalling && !controller->isWaitAnim) Drop(*controller);
      Frame();
    }
  }

  // Press and release on a column strip, as the driver's `drop` does.
  void Drop(tumblor::GameController_Tumblor& controller) {
    platform::GameObject* strip = controller.tapInputController->Owner().Child(static_cast<int>(columns_() % 5));
    platform::Vec2 centre = strip->Rect().LocalToWorld().Apply({0, 0});
    run_.ctx->GetInput().QueuePointer(platform::PointerAction::Down, centre);
    run_.ctx->GetInput().QueuePointer(platform::PointerAction::Up, centre);
  }

  // Clicks the button of that name inside a frame, as the driver's `press` does; the game-over
  // screen may take a few frames to show it.
  bool Press(const char* name) {
    for (int tries = 0; tries < 10 * 60; ++tries) {
      platform::GameObject* object = run_.ctx->Find(name);
      if (auto* button = object ? object->GetComponent<platform::Button>() : nullptr) {
        platform::Ref<platform::Button> target(button);
        run_.ctx->MainThread().Post([target] {
          if (target) target->Press();
        });
        Frame();
        return true;
      }
      Frame();
    }
    return false;
  }

  void Frame() {
    run_.ctx->RunFrame(GameRun::kFrame);
    ++frames_;
  }

  GameRun& run_;
  std::mt19937 columns_{1};
  long frames_ = 0;
};

void HeadlessGames(benchmark::State& state) {
  GameRun run;
  if (!run.Started()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  Player player(run);
  for (auto _ : state)
    if (!player.Play(kGames)) {
      state.SkipWithError("a game got stuck");
      return;
    }
  const double frames = static_cast<double>(player.Frames());
  state.counters["frames"] = frames;
  state.counters["framesPerSecond"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
// One iteration is the fifty games; repetitions give the spread.
BENCHMARK(HeadlessGames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
