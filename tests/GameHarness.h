#pragma once
// A whole game run for tests: the real scene, no window, fixed 60 frames per second.
#include <filesystem>
#include <memory>

#include "GameLauncher.h"
#include "StateDump.h"
#include "game/GameController_Tumblor.h"
#include "game/NumberedBrick.h"
#include "game/PlayArea.h"
#include "game/input/TapInputController.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

namespace tumblor::testing {

class GameHarness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `prepare` runs before the scene is created (settings, clock, seed).
  explicit GameHarness(std::function<void(platform::Context&)> prepare = {}, std::filesystem::path dataDir = {},
                       std::uint32_t seed = 1234) {
    LaunchOptions options;
    options.dataDir = std::move(dataDir);
    options.assetDir = TUMBLOR_ASSET_DIR;
    options.seed = seed;
    options.echoLog = false;
    ctx = GameLauncher::MakeContext(std::move(options));
    if (prepare) prepare(*ctx);
    GameLauncher::LoadGame(*ctx);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) ctx->RunFrame(kFrame);
  }
  // The live play area's controller, started or not (a test may set it up before its Start).
  GameController_Tumblor& Controller() {
    return *dynamic_cast<GameController_Tumblor*>(PlayArea::Find(*ctx));
  }
  // Runs frames until the turn is over (or the game is), at most two minutes of game time.
  bool Settle() {
    for (int i = 0; i < 120 * 60; ++i) {
      PlayArea* area = PlayArea::Find(*ctx);
      if (!area || area->IsGameOver() || !area->IsBusy()) return true;
      Frames(1);
    }
    return false;
  }
  platform::Vec2 StripCentre(int column) {
    return Controller().tapInputController->Owner().Child(column)->Rect().LocalToWorld().Apply({0, 0});
  }
  void Pointer(platform::PointerAction action, platform::Vec2 at) {
    ctx->GetInput().QueuePointer(action, at);
    Frames(1);
  }
  // Press and release on a column strip within one frame.
  void Drop(int column) {
    ctx->GetInput().QueuePointer(platform::PointerAction::Down, StripCentre(column));
    Pointer(platform::PointerAction::Up, StripCentre(column));
  }
  int NumberAt(int x, int y) {
    auto* brick = Controller().BrickAt({x, y});
    return brick ? brick->Number() : 0;
  }

  std::unique_ptr<platform::Context> ctx;
};

}  // namespace tumblor::testing
