#pragma once
// Makes a run of the game: the context with its data folder, assets and seed, the game scene
// registered, ready to load. Shared by the windowed shell, the automation driver and tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Context.h"

namespace tumblor {

struct LaunchOptions {
  std::filesystem::path dataDir;   // empty: settings kept in memory only
  std::filesystem::path assetDir;  // empty: the "assets" folder beside the executable
  std::uint32_t seed = 0;          // 0: seeded from the clock
  bool echoLog = true;
  std::string ntpServer;  // the time server when no setting names one; empty: none
  std::unique_ptr<platform::Services> services;
  std::unique_ptr<platform::Audio> audio;
  std::filesystem::path adSimulation;  // empty: the simulated ad networks' default settings
};

class GameLauncher {
 public:
  static std::unique_ptr<platform::Context> MakeContext(LaunchOptions options);
  // The player's game in a window: the user's data folder unless one is given, the desktop's
  // services, sound, and the shipped time server.
  static std::unique_ptr<platform::Context> MakeWindowedContext(LaunchOptions options);
  static void LoadGame(platform::Context& ctx);
  // Applies a JSON file of settings to the run's simulated ad networks; returns what is wrong,
  // or an empty string.
  static std::string ConfigureAdSimulation(platform::Context& ctx, const std::filesystem::path& file);
  static std::filesystem::path DefaultAssetDir();
  static std::filesystem::path DefaultDataDir();
};

}  // namespace tumblor
