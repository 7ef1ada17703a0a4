#pragma once
// A game run for the benchmarks and the soak, in its own temporary data folder as on a phone
// (so the counter writes of a merge reach the disk inside the frame that makes them), started
// and past its start screens.
#include <filesystem>
#include <memory>

#include "game/GameController_Tumblor.h"
#include "platform/Context.h"
#include "platform/DrawListBuilder.h"

namespace tumblor {

class GameRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameRun();
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool Started() const { return ctx != nullptr; }
  GameController_Tumblor* Controller();
  void Frames(int count);
  // One frame as the frame loop makes it; true when the picture changed.
  bool Frame();
  // Closes the daily reward, taps the start cover and waits out the ad loading cover: what a
  // player does before the first drop, after the start and after every restart.
  void PassStartScreens();

  std::unique_ptr<platform::Context> ctx;

 private:
  std::filesystem::path folder_;
  platform::DrawList last_, next_;  // the storage of both is reused frame after frame
};

}  // namespace tumblor
