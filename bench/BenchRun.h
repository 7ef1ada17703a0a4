#pragma once
// The whole game for the benchmarks, frame by frame as the frame loop runs it. A run keeps its
// settings in a temporary data folder, as on a phone, so the counter writes of a merge reach
// the disk inside the frame that makes them.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameLauncher.h"
#include "StateDump.h"
#include "game/GameController_Tumblor.h"
#include "platform/Context.h"
#include "platform/DrawListBuilder.h"
#include "progress/Director.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

// Past the start screens: the cover tapped, the daily reward closed, the ad loading cover gone.
class Run {
 public:
  Run() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumblor-frame-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    tumblor::LaunchOptions options;
    options.dataDir = folder_;
    options.assetDir = TUMBLOR_ASSET_DIR;
    options.seed = 1234;
    options.echoLog = false;
    ctx = tumblor::GameLauncher::MakeContext(std::move(options));
    tumblor::GameLauncher::LoadGame(*ctx);
    Frames(2);
    tumblor::Director* director = tumblor::Director::Instance();
    director->TapToPlay();
    if (director->RewardScreen) director->RewardScreen->SetActive(false);
    Frames(3 * 60);
    last_ = platform::BuildDrawList(*ctx);
  }
  ~Run() {
    ctx.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  bool Started() const { return ctx != nullptr; }
  tumblor::GameController_Tumblor* Controller() { return tumblor::StateDump::Controller(*ctx); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ctx->RunFrame(kFrame);
  }
  // One frame as the frame loop makes it; true when the picture changed.
  bool Frame() {
    ctx->RunFrame(kFrame);
    platform::BuildDrawList(*ctx, next_);
    bool changed = !(next_ == last_);
    if (changed) std::swap(next_, last_);
    return changed;
  }

  std::unique_ptr<platform::Context> ctx;

 private:
  std::filesystem::path folder_;
  platform::DrawList last_, next_;
};

}  // namespace bench
