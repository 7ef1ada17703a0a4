// tumblor: the desktop shell. Without options it opens the game's window; with --headless
// --script it runs the automation driver instead, with --verify it checks a game record.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "GameLauncher.h"
#include "RecordVerifier.h"
#include "ScriptDriver.h"
#include "StoredWindow.h"
#include "platform/sdl/SdlApp.h"
#include "scene/AppIcon.h"

namespace {

// A run with a frame limit ends within the hour at 60 frames a second.
constexpr long kMostFrames = 216000;

int RunWindowed(tumblor::LaunchOptions options, platform::WindowOptions window) {
  platform::SdlApp::PrepareEnvironment();
  // Before anything is loaded, so that a run with nowhere to show says so at once.
  if (std::string problem = platform::SdlApp::DisplayProblem(); !problem.empty()) {
    std::cerr << "tumblor: " << problem << '\n';
    return 1;
  }
  const auto adSimulation = options.adSimulation;
  auto ctx = tumblor::GameLauncher::MakeWindowedContext(std::move(options));
  if (!adSimulation.empty()) {
    if (std::string problem = tumblor::GameLauncher::ConfigureAdSimulation(*ctx, adSimulation); !problem.empty()) {
      std::cerr << problem << '\n';
      return 2;
    }
  }
  tumblor::GameLauncher::LoadGame(*ctx);
  tumblor::StoredWindow::Apply(*ctx, window);
  platform::SdlApp app;
  return app.Run(*ctx, window);
}

// The driver takes the options whole, ad settings included, and its result becomes the exit code;
// a script that cannot be opened gives 2.
int RunScript(tumblor::LaunchOptions options, const std::string& scriptPath) {
  tumblor::ScriptDriver driver(std::move(options));
  if (scriptPath == "-") return driver.Run(std::cin, std::cout, std::cerr);
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "cannot read script " << scriptPath << '\n';
    return 2;
  }
  return driver.Run(script, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"tumblor: a merge-drop number puzzle"};
  std::string dataDir, script, adSimulation, verify, renderer = "auto";
  std::uint32_t seed = 0;
  long quitAfterFrames = 0;
  bool headless = false, verbose = false;
  cli.add_option("--data-dir", dataDir, "Folder for settings and the log (default: the user's data folder)")->type_name("DIR");
  cli.add_option("--seed", seed, "Seed of the random numbers (default: from the clock)")->type_name("N");
  cli.add_flag("--headless", headless, "Run without a window (needs --script)");
  cli.add_flag("--verbose", verbose, "Copy every log line to standard error, not only warnings and errors");
  cli.add_option("--script", script, "Automation script to run headless, or - for standard input")->type_name("FILE");
  cli.add_option("--verify", verify, "Replay a game record (a file, or - for standard input) and say whether it is valid")
      ->type_name("FILE")
      ->excludes("--headless", "--script");
  cli.add_option("--ad-sim", adSimulation, "JSON settings of the simulated ad networks (fill, delays, outcomes)")
      ->type_name("FILE");
  cli.add_option("--renderer", renderer, "Window renderer: auto, gpu or software")
      ->type_name("NAME")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  cli.add_option("--frames", quitAfterFrames, "Close the window after N frames of its loop (start-up timing)")
      ->type_name("N")
      ->check(CLI::Range(1L, kMostFrames));
  cli.set_version_flag("--version", std::string("tumblor ") + tumblor::GameLauncher::kVersion);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with status 0; a usage error with 2, as a desktop's
    // tools do, rather than the parser's own codes.
    if (error.get_exit_code() == 0) return cli.exit(error);
    std::cerr << "tumblor: " << error.what() << "\nTry 'tumblor --help' for the options.\n";
    return 2;
  }
  // Before the assets are looked for: a verification needs nothing of the game's but its rules.
  if (!verify.empty()) return tumblor::RecordVerifier::Run(verify, std::cin, std::cout, std::cerr);

  tumblor::AssetSearch assets = tumblor::GameLauncher::FindAssetDir();
  if (assets.found.empty()) {
    std::cerr << "tumblor: " << assets.Problem() << '\n';
    return 1;
  }
  tumblor::LaunchOptions options;
  options.assetDir = assets.found;
  options.dataDir = dataDir;
  options.seed = seed;
  options.adSimulation = adSimulation;
  options.verbose = verbose;
  if (headless || !script.empty()) {
    if (script.empty()) {
      std::cerr << "--headless needs --script FILE (or - for standard input)\n";
      return 2;
    }
    options.echoLog = false;
    return RunScript(std::move(options), script);
  }
  platform::WindowOptions window;
  window.renderer = renderer == "gpu"        ? platform::RendererChoice::Gpu
                    : renderer == "software" ? platform::RendererChoice::Software
                                             : platform::RendererChoice::Auto;
  window.quitAfterFrames = quitAfterFrames;
  window.icon = tumblor::AppIcon::Build();
  return RunWindowed(std::move(options), window);
}
