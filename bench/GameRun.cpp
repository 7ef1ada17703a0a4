/*
 * Starts a game in a fresh temporary folder and steps it by a fixed 1/60 s. Frames only advances
 * the game, while Frame also compares its picture with the last one kept. Destruction removes the
 * folder.
 */
#include "GameRun.h"

#include <stdlib.h>

#include <string>

#include "GameLauncher.h"
#include "StateDump.h"
#include "progress/Director.h"

namespace tumblor {

GameRun::GameRun() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tumblor-bench-XXXXXX").string();
  // mkdtemp writes the real name over the Xs; on failure ctx stays null, which Started reports.
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  LaunchOptions options;
  options.dataDir = folder_;
  options.assetDir = TUMBLOR_ASSET_DIR;
  options.seed = 1234;
  options.echoLog = false;
  ctx = GameLauncher::MakeContext(std::move(options));
  GameLauncher::LoadGame(*ctx);
  PassStartScreens();
  last_ = platform::BuildDrawList(*ctx);
}

GameRun::~GameRun() {
  // Released first, since the game keeps its settings in the folder removed below.
  ctx.reset();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

GameController_Tumblor* GameRun::Controller() { return StateDump::Controller(*ctx); }

void GameRun::Frames(int count) {
  for (int i = 0; i < count; ++i) ctx->RunFrame(kFrame);
}

bool GameRun::Frame() {
  ctx->RunFrame(kFrame);
  platform::BuildDrawList(*ctx, next_);
  bool changed = !(next_ == last_);
  // Keeps the new picture for the next comparison and hands the old one's storage to the next
  // build.
  if (changed) std::swap(next_, last_);
  return changed;
}

void GameRun::PassStartScreens() {
  Frames(2);
  Director* director = Director::Instance();
  // In the player's order: the daily reward first, since closing it brings back the cover it
  // hid, and then the tap on the cover.
  if (director->RewardScreen) director->RewardScreen->SetActive(false);
  director->TapToPlay();
  // 180 frames, 3 s of game time.
  Frames(3 * 60);
}

}  // namespace tumblor
