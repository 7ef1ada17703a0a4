#pragma once
// A bare scene for the hub's tests: just what a Director shows and hides at start-up, laid out
// as the game scene has it (screens hidden, the menu button shown, the close button hidden).
#include <filesystem>
#include <memory>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "progress/Director.h"

namespace tumblor::testing {

class DirectorScene {
 public:
  explicit DirectorScene(const std::filesystem::path& dataDir = {}) : ctx(MakeContext(dataDir)) {
    ctx->RegisterTemplate("PlayArea", [](platform::GameObject&) {});
    auto& root = ctx->SceneRoot();
    menuBtn = &ctx->CreateObject("menuBtn", &root);
    closeBtn = &ctx->CreateObject("closeBtn", &root);
    tapToPlay = &ctx->CreateObject("TapToPlayScreen", &root);
    reward = &ctx->CreateObject("RewardScreen", &root);
    areaParent = &ctx->CreateObject("GameArea", &root);
    for (platform::GameObject* hidden : {closeBtn, tapToPlay, reward}) hidden->SetActive(false);
  }

  // Wired before it wakes, as the scene does it.
  Director& AddDirector() {
    auto& director = ctx->CreateObject("Director", nullptr).AddComponent<Director>();
    director.menuBtn = menuBtn;
    director.closeBtn = closeBtn;
    director.TapToPlayScreen = tapToPlay;
    director.RewardScreen = reward;
    director.playArea = "PlayArea";
    director.playAreaParent = areaParent;
    director.Owner().SetParent(&ctx->SceneRoot());
    return director;
  }

  static std::unique_ptr<platform::Context> MakeContext(const std::filesystem::path& dataDir) {
    platform::Context::Options options;
    options.dataDir = dataDir;
    return std::make_unique<platform::Context>(std::move(options));
  }

  std::unique_ptr<platform::Context> ctx;
  platform::GameObject *menuBtn, *closeBtn, *tapToPlay, *reward, *areaParent;
};

}  // namespace tumblor::testing
