#include "GameLauncher.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdNetworks.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlServices.h"
#include "scene/GameScene.h"
#include "scene/SelectorScene.h"
#include "StoredWindow.h"

namespace tumblor {

std::string AssetSearch::Problem() const {
  std::string text = std::string("cannot find the game's data (") + GameLauncher::kDataMarker + ") in";
  for (size_t i = 0; i < looked.size(); ++i) text += (i == 0 ? " " : ", ") + looked[i].string();
  return text + "; " + GameLauncher::kDataDirVariable + " names the folder that holds it";
}

AssetSearch GameLauncher::FindAssetDir() {
  std::error_code error;
  auto exe = std::filesystem::canonical("/proc/self/exe", error);
  return FindAssetDir(std::getenv(kDataDirVariable), error ? std::filesystem::current_path(error) : exe.parent_path());
}

AssetSearch GameLauncher::FindAssetDir(const char* overrideDir, const std::filesystem::path& executableDir) {
  AssetSearch search;
  if (overrideDir && *overrideDir) {
    // A folder named on purpose is not quietly passed over for another.
    search.looked = {overrideDir};
  } else {
    // Relative to the executable first, so an installed tree moved elsewhere (or staged under
    // a DESTDIR) finds its own data rather than that of the prefix it was built for.
    search.looked = {executableDir / "assets", (executableDir / TUMBLOR_DATA_DIR_FROM_BIN).lexically_normal()};
    std::filesystem::path builtFor = TUMBLOR_INSTALLED_DATA_DIR;
    if (builtFor != search.looked.back()) search.looked.push_back(builtFor);
  }
  for (const auto& dir : search.looked) {
    std::error_code error;
    if (std::filesystem::is_regular_file(dir / kDataMarker, error)) {
      search.found = dir;
      break;
    }
  }
  return search;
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
  context.assetDir = options.assetDir.empty() ? FindAssetDir().found : std::move(options.assetDir);
  context.seed = options.seed != 0
                     ? options.seed
                     : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  context.echoLog = options.echoLog;
  context.services = std::move(options.services);
  context.audio = std::move(options.audio);
  auto ctx = std::make_unique<platform::Context>(std::move(context));
  ctx->GetLog().Info(std::string("Version : tumblor ") + kVersion);
  GameScene::Register(*ctx);
  SelectorScene::Register(*ctx);
  return ctx;
}

std::unique_ptr<platform::Context> GameLauncher::MakeWindowedContext(LaunchOptions options) {
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  options.services = std::make_unique<platform::SdlServices>();
  options.audio = std::make_unique<platform::SdlAudio>();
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

// Laid out from its first frame for the window the settings remember: a headless run has no
// other (its screenshots take that size); the windowed shell sets its real one as it opens.
void GameLauncher::LoadGame(platform::Context& ctx) {
  if (auto size = StoredWindow::Size(ctx)) ctx.SetWindowSize(size->x, size->y);
  ctx.LoadScene(GameScene::kName);
}

}  // namespace tumblor
