#include "GameLauncher.h"

#include <SDL.h>

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdNetworks.h"
#include "meta/clock/Veritime.h"
#include "platform/sdl/SdlAudio.h"
#include "scene/GameScene.h"
#include "scene/SelectorScene.h"

namespace tumblor {

std::filesystem::path GameLauncher::DefaultAssetDir() {
  std::error_code error;
  auto exe = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path("assets") : exe.parent_path() / "assets";
}

std::filesystem::path GameLauncher::DefaultDataDir() {
  char* path = SDL_GetPrefPath("tumblor", "tumblor");
  if (!path) return std::filesystem::path(".tumblor");
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

std::unique_ptr<platform::Context> GameLauncher::MakeContext(LaunchOptions options) {
  platform::Context::Options context;
  context.dataDir = std::move(options.dataDir);
  context.assetDir = options.assetDir.empty() ? DefaultAssetDir() : std::move(options.assetDir);
  context.seed = options.seed != 0
                     ? options.seed
                     : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  context.echoLog = options.echoLog;
  context.services = std::move(options.services);
  context.audio = std::move(options.audio);
  auto ctx = std::make_unique<platform::Context>(std::move(context));
  ctx->Global<VeritimeManager::Veritime::ClassState>().defaultServer = std::move(options.ntpServer);
  GameScene::Register(*ctx);
  SelectorScene::Register(*ctx);
  return ctx;
}

std::unique_ptr<platform::Context> GameLauncher::MakeWindowedContext(LaunchOptions options) {
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  options.services = std::make_unique<platform::DesktopServices>();
  options.audio = std::make_unique<platform::SdlAudio>();
  // Only the player's game asks the shipped server; headless runs ask none unless told to.
  options.ntpServer = VeritimeManager::Veritime::kShippedServer;
  return MakeContext(std::move(options));
}

std::string GameLauncher::ConfigureAdSimulation(platform::Context& ctx, const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return "cannot read ad simulation settings " + file.string();
  try {
    std::string problem = ads::AdNetworks::Of(ctx).Simulator(ctx).Apply(nlohmann::json::parse(in));
    return problem.empty() ? "" : file.string() + ": " + problem;
  } catch (const nlohmann::json::exception& error) {
    return file.string() + ": " + error.what();
  }
}

void GameLauncher::LoadGame(platform::Context& ctx) { ctx.LoadScene(GameScene::kName); }

}  // namespace tumblor
