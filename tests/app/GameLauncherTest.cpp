/*
 * Checks how the launcher picks its folders: where it finds the game's data, where it keeps
 * settings and log, and how it moves a data folder nested in itself. The tests call GameLauncher's
 * static functions directly, without starting the game. The search and the move work on real files
 * under a TempDir, while the default folders are compared as paths only. Those defaults depend on
 * the process's environment, which their test changes and which other tests in the same process
 * share.
 */
#include "GameLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TempDir.h"

using tumblor::AssetSearch;
using tumblor::GameLauncher;
using tumblor::testing::TempDir;

namespace {

// The marker file is what makes a folder count as the data folder. The folder has to be made
// first, because an ofstream creates no directories, and the temporary stream closes at the end of
// its statement, so the file is complete before a search looks for it.
void MakeDataFolder(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / GameLauncher::kDataMarker) << "{}";
}

}  // namespace

// Laid out as an install: <root>/bin holds the executable, <root>/share/tumblor the data.
TEST(GameLauncherFindAssetDir, LooksBesideTheExecutableThenInItsPrefixAndHonoursTheOverride) {
  // The first three flags say which folders hold data, useOverride whether the override is passed
  // at all. They are separate so that an override can name a folder that does not exist, as in the
  // fourth case.
  struct Case {
    const char* name;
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

    // A null override means none was given.
    AssetSearch search = GameLauncher::FindAssetDir(c.useOverride ? overrideDir.c_str() : nullptr, bin);
    std::string found = c.found;
    // No match gives an empty path, which is also what the search must return when it finds
    // nothing.
    std::filesystem::path expected = found == "build"       ? bin / "assets"
                                     : found == "installed" ? root.Path() / "share" / "tumblor"
                                     : found == "override"  ? overrideDir
                                                            : std::filesystem::path();
    EXPECT_EQ(search.found, expected);
    // With an override, its folder must be the only one looked in. In the fourth case bin/assets
    // and share/tumblor both hold data, yet found is empty and looked is just "elsewhere".
    if (c.useOverride) {
      EXPECT_EQ(search.looked, std::vector<std::filesystem::path>{overrideDir});
    }
    // A failed search has to tell the user each folder it tried and the variable that would point
    // it elsewhere.
    if (expected.empty()) {
      std::string problem = search.Problem();
      for (const auto& dir : search.looked) EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;
      EXPECT_NE(problem.find("TUMBLOR_DATA_DIR"), std::string::npos) << problem;
    }
  }
}

// The desktop's folders: the XDG variables when absolute, else the home folder's defaults.
TEST(GameLauncherFolders, TheDataAndTheLogGoWhereTheXdgVariablesSay) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* stateHome;
    const char* data;
    const char* state;
  };
  const Case cases[] = {
      {nullptr, nullptr, "/home/p/.local/share/tumblor", "/home/p/.local/state/tumblor"},
      {"/x/data", "/x/state", "/x/data/tumblor", "/x/state/tumblor"},
      // A relative value is ignored: it would mean a different folder from each working folder.
      {"rel/data", "", "/home/p/.local/share/tumblor", "/home/p/.local/state/tumblor"},
  };
  const char* home = std::getenv("HOME");
  // Copied into a string at once, because the setenv below may invalidate the pointer getenv
  // returned.
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/home/p", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Both variables are set or removed in each round, so nothing carries over from the case
    // before. An empty string, as in the last case, is set but must count like an unset one.
    c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
    c.stateHome ? setenv("XDG_STATE_HOME", c.stateHome, 1) : unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(GameLauncher::DefaultDataDir(), c.data);
    EXPECT_EQ(GameLauncher::DefaultStateDir(), c.state);
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_STATE_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(GameLauncherFolders, ADoubledDataFolderMovesUpOnceAndNeverOverSettingsThere) {
  TempDir root("tumblor-doubled");
  const auto data = root.Path() / "tumblor";
  std::filesystem::create_directories(data / "tumblor");
  // The nested layout: settings in tumblor/tumblor that belong one level up in tumblor.
  std::ofstream(data / "tumblor" / "settings.db") << "old";
  std::ofstream(data / "tumblor" / "playgames-scores.json") << "[]";
  EXPECT_EQ(GameLauncher::MoveDoubledDataDir(data), "Data folder : moved " + (data / "tumblor").string() + " to " + data.string());
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "settings.db"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "playgames-scores.json"));
  EXPECT_FALSE(std::filesystem::exists(data / "tumblor"));
  // The inner folder is gone after the first move, so a second call finds nothing to do and
  // returns an empty message.
  EXPECT_EQ(GameLauncher::MoveDoubledDataDir(data), "") << "once";

  // Settings already in the new place win: the old folder is left alone.
  std::filesystem::create_directories(data / "tumblor");
  // The first move left a settings.db in the outer folder, so this one finds its place taken and
  // must stay where it is.
  std::ofstream(data / "tumblor" / "settings.db") << "older";
  EXPECT_EQ(GameLauncher::MoveDoubledDataDir(data), "");
  EXPECT_TRUE(std::filesystem::exists(data / "tumblor" / "settings.db"));
}
