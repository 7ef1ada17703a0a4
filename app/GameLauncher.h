#pragma once
// Makes a run of the game: the context with its data folder, assets and seed, the game scene
// registered, ready to load. Shared by the windowed shell, the automation driver and tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"

namespace tumblor {

struct LaunchOptions {
  std::filesystem::path dataDir;   // empty: settings kept in memory only
  std::filesystem::path logDir;    // empty: the data folder
  std::filesystem::path assetDir;  // empty: the folder GameLauncher::FindAssetDir finds
  std::uint32_t seed = 0;          // 0: seeded from the clock
  bool echoLog = true;
  bool verbose = false;  // every log line on standard error, not only warnings and errors
  std::unique_ptr<platform::Services> services;
  std::unique_ptr<platform::Audio> audio;
  std::filesystem::path adSimulation;  // empty: the simulated ad networks' default settings
  // The player's languages, most preferred first, when no choice is stored; none: English.
  std::vector<std::string> preferredLanguages;
};

// Where the game's shipped data was looked for, and the first folder that holds it.
struct AssetSearch {
  std::filesystem::path found;  // empty: none of the folders holds it
  std::vector<std::filesystem::path> looked;
  // For the player: what is missing, every folder looked in, and how to name another.
  std::string Problem() const;
};

class GameLauncher {
 public:
  static constexpr const char* kVersion = TUMBLOR_VERSION;
  // The environment variable naming the folder of the game's shipped data.
  static constexpr const char* kDataDirVariable = "TUMBLOR_DATA_DIR";
  // A folder is the game's data folder when it holds this file.
  static constexpr const char* kDataMarker = "ThemesCollection.json";
  static std::unique_ptr<platform::Context> MakeContext(LaunchOptions options);
  // The player's game in a window: the user's data folder unless one is given, the desktop's
  // services and sound, and the system's languages unless given.
  static std::unique_ptr<platform::Context> MakeWindowedContext(LaunchOptions options);
  // The game scene, for the window of the stored WindowWidth x WindowHeight, if any.
  static void LoadGame(platform::Context& ctx);
  // Applies a JSON file of settings to the run's simulated ad networks; returns what is wrong,
  // or an empty string.
  static std::string ConfigureAdSimulation(platform::Context& ctx, const std::filesystem::path& file);
  // The folder named by TUMBLOR_DATA_DIR, and no other, when it is set; else the "assets"
  // folder beside the executable (a build tree), then the data folder of the prefix the
  // executable is installed in, then the one it was built for.
  static AssetSearch FindAssetDir();
  static AssetSearch FindAssetDir(const char* overrideDir, const std::filesystem::path& executableDir);
  // The desktop's folders for the game: $XDG_DATA_HOME/tumblor (~/.local/share/tumblor) for
  // the settings, $XDG_STATE_HOME/tumblor (~/.local/state/tumblor) for the log. A relative
  // XDG path is ignored, as the desktop's folder conventions want: it has no fixed meaning.
  static std::filesystem::path DefaultDataDir();
  static std::filesystem::path DefaultStateDir();
  // Earlier versions kept the data one folder deeper, in tumblor/tumblor: its files move up
  // into `dataDir` once, unless `dataDir` already has settings. Returns the line to log, or "".
  static std::string MoveDoubledDataDir(const std::filesystem::path& dataDir);
};

}  // namespace tumblor
