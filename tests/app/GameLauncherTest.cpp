/*
 * Checks where the launcher looks for its data folder, using real directories. A table drives the
 * single test: for each case it makes the wanted folders under a fresh temporary root, runs the
 * search with or without an override, and compares the folder found, the places looked in and,
 * when nothing is found, the error text.
 */
#include "GameLauncher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

using tumblor::AssetSearch;
using tumblor::GameLauncher;
using tumblor::testing::TempDir;

namespace {

// The marker file alone makes a data folder here, so the cases need no real assets.
void MakeDataFolder(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / GameLauncher::kDataMarker) << "{}";
}

}  // namespace

// Laid out as an install: <root>/bin holds the executable, <root>/share/tumblor the data.
TEST(GameLauncherFindAssetDir, LooksBesideTheExecutableThenInItsPrefixAndHonoursTheOverride) {
  struct Case {
    const char* name;
    // Which of the three places get a data folder; useOverride alone decides whether the override
    // path is passed.
    bool buildTree, installed, overrideHolds;
    bool useOverride;
    const char* found;  // "build", "installed", "override" or "" for none
  };
  for (const Case& c : {
           Case{"build tree", true, true, false, false, "build"},
           Case{"installed", false, true, false, false, "installed"},
           Case{"override wins", true, true, true, true, "override"},
           Case{"override without data is not passed over", true, true, false, true, ""},
           Case{"nothing", false, false, false, false, ""},
       }) {
    SCOPED_TRACE(c.name);
    TempDir root("tumblor-launcher");
    auto bin = root.Path() / "bin";
    std::filesystem::create_directories(bin);
    if (c.buildTree) MakeDataFolder(bin / "assets");
    if (c.installed) MakeDataFolder(root.Path() / "share" / "tumblor");
    auto overrideDir = root.Path() / "elsewhere";
    if (c.overrideHolds) MakeDataFolder(overrideDir);

    // In the fourth case the override path is passed although that directory was never made.
    AssetSearch search = GameLauncher::FindAssetDir(c.useOverride ? overrideDir.c_str() : nullptr, bin);
    std::string found = c.found;
    std::filesystem::path expected = found == "build"       ? bin / "assets"
                                     : found == "installed" ? root.Path() / "share" / "tumblor"
                                     : found == "override"  ? overrideDir
                                                            : std::filesystem::path();
    EXPECT_EQ(search.found, expected);
    if (c.useOverride) {
      // An override must be the only place looked in, even when the other two hold data.
      EXPECT_EQ(search.looked, std::vector<std::filesystem::path>{overrideDir});
    }
    if (expected.empty()) {
      std::string problem = search.Problem();
      // The error must name each folder tried, and the variable that overrides the search.
      for (const auto& dir : search.looked) EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;
      EXPECT_NE(problem.find("TUMBLOR_DATA_DIR"), std::string::npos) << problem;
    }
  }
}
