/*
 * Builds the context of a run from LaunchOptions and finds the folders it uses.
 * MakeWindowedContext fills in the desktop's defaults and then goes through MakeContext like a run
 * without a window. LoadGame is a separate, later step, so that a caller can still change the
 * seed, the clock or stored settings before the scene starts. The search for the data folder keeps
 * the list of places it tried, from which AssetSearch::Problem makes its message.
 */
#include "GameLauncher.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AdNetworks.h"
#include "platform/Languages.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlServices.h"
#include "progress/GameLanguage.h"
#include "scene/GameScene.h"
#include "scene/SelectorScene.h"
#include "StoredWindow.h"

namespace tumblor {

// With two folders tried this reads "cannot find the game's data (ThemesCollection.json) in
// /a/assets, /b; TUMBLOR_DATA_DIR names the folder that holds it".
std::string AssetSearch::Problem() const {
  std::string text = std::string("cannot find the game's data (") + GameLauncher::kDataMarker + ") in";
  for (size_t i = 0; i < looked.size(); ++i) text += (i == 0 ? " " : ", ") + looked[i].string();
  return text + "; " + GameLauncher::kDataDirVariable + " names the folder that holds it";
}

AssetSearch GameLauncher::FindAssetDir() {
  std::error_code error;
  auto exe = std::filesystem::canonical("/proc/self/exe", error);
  // Where /proc/self/exe cannot be resolved, the working folder stands in for the executable's.
  // The error_code overloads keep a failure here from throwing.
  return FindAssetDir(std::getenv(kDataDirVariable), error ? std::filesystem::current_path(error) : exe.parent_path());
}

AssetSearch GameLauncher::FindAssetDir(const char* overrideDir, const std::filesystem::path& executableDir) {
  AssetSearch search;
  // A variable that is set but empty counts as not set.
  if (overrideDir && *overrideDir) {
    // A folder named on purpose is not quietly passed over for another.
    search.looked = {overrideDir};
  } else {
    // Relative to the executable first, so an installed tree moved elsewhere (or staged under
    // a DESTDIR) finds its own data rather than that of the prefix it was built for.
    search.looked = {executableDir / "assets", (executableDir / TUMBLOR_DATA_DIR_FROM_BIN).lexically_normal()};
    std::filesystem::path builtFor = TUMBLOR_INSTALLED_DATA_DIR;
    // back() is the folder worked out from the executable. When the program runs from the prefix
    // it was built for, both paths are the same, and adding the second would make Problem name it
    // twice.
    if (builtFor != search.looked.back()) search.looked.push_back(builtFor);
  }
  for (const auto& dir : search.looked) {
    std::error_code error;
    // With the error_code overload, a folder that cannot be looked into counts as one without the
    // marker, and the search goes on.
    if (std::filesystem::is_regular_file(dir / kDataMarker, error)) {
      search.found = dir;
      break;
    }
  }
  return search;
}

namespace {

// $VARIABLE when it is an absolute path, else `fallback` under the home folder.
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
  const char* set = std::getenv(variable);
  if (set && *set && std::filesystem::path(set).is_absolute()) return std::filesystem::path(set) / "tumblor";
  // Without HOME the result is the relative .tumblor, in the working folder, and then the settings
  // and the log share it.
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::filesystem::path(".tumblor");
  return std::filesystem::path(home) / fallback / "tumblor";
}

}  // namespace

std::filesystem::path GameLauncher::DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path GameLauncher::DefaultStateDir() { return XdgDir("XDG_STATE_HOME", ".local/state"); }

std::string GameLauncher::MoveDoubledDataDir(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  const fs::path doubled = dataDir / "tumblor";
  std::error_code error;
  // settings.db decides both ways: the inner folder must have it, and the outer one must not, so
  // newer settings are not overwritten. After a completed move the inner file is gone and later
  // starts return here.
  if (!fs::is_regular_file(doubled / "settings.db", error) || fs::exists(dataDir / "settings.db", error)) return "";
  for (const fs::directory_entry& entry : fs::directory_iterator(doubled, error)) {
    fs::rename(entry.path(), dataDir / entry.path().filename(), error);
    if (error) return "Data folder : cannot move " + entry.path().string() + " up into " + dataDir.string() + " : " + error.message();
  }
  // remove deletes a folder only when it is empty, so nothing left inside can be lost; its failure
  // is ignored.
  fs::remove(doubled, error);
  return "Data folder : moved " + doubled.string() + " to " + dataDir.string();
}

std::unique_ptr<platform::Context> GameLauncher::MakeContext(LaunchOptions options) {
  platform::Context::Options context;
  context.dataDir = std::move(options.dataDir);
  // The search runs only when no folder was given. Its result is passed on even when empty, so a
  // caller that wants to tell the player why must ask FindAssetDir itself.
  context.assetDir = options.assetDir.empty() ? FindAssetDir().found : std::move(options.assetDir);
  // Because 0 means "from the clock", it cannot be asked for as a seed here. The clock's count is
  // cut to its low 32 bits.
  context.seed = options.seed != 0
                     ? options.seed
                     : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  context.logDir = std::move(options.logDir);
  context.echoLog = options.echoLog;
  context.echoFrom = options.verbose ? platform::Log::Level::Info : platform::Log::Level::Warning;
  context.services = std::move(options.services);
  context.audio = std::move(options.audio);
  // The options were moved out field by field; preferredLanguages was left alone because it is
  // still needed below.
  auto ctx = std::make_unique<platform::Context>(std::move(context));
  ctx->GetLog().Info(std::string("Version : tumblor ") + kVersion);
  GameLanguage::Start(*ctx, options.preferredLanguages);
  GameScene::Register(*ctx);
  SelectorScene::Register(*ctx);
  return ctx;
}

std::unique_ptr<platform::Context> GameLauncher::MakeWindowedContext(LaunchOptions options) {
  std::string moved;
  if (options.dataDir.empty()) {
    options.dataDir = DefaultDataDir();
    options.logDir = DefaultStateDir();
    // The move has to be done before the context is given the folder. There is no log until then,
    // so the message waits in `moved`.
    moved = MoveDoubledDataDir(options.dataDir);
  }
  options.services = std::make_unique<platform::SdlServices>();
  options.audio = std::make_unique<platform::SdlAudio>();
  if (options.preferredLanguages.empty()) options.preferredLanguages = platform::Languages::FromEnvironment();
  auto ctx = MakeContext(std::move(options));
  if (!moved.empty()) ctx->GetLog().Info(moved);
  return ctx;
}

// Both kinds of failure come back as text starting with the file's name: what Apply finds wrong
// with the settings, and the exceptions the JSON library throws for bad syntax or a value of the
// wrong type.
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
