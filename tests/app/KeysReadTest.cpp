// Every key the game reads is one the table of stored keys lists: driver scripts of every area
// run in this process while the store tells each key read.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ScriptDriver.h"
#include "TempDir.h"
#include "game/GamePreset.h"
#include "progress/ScreenSwitch.h"
#include "progress/StoredKeys.h"

using namespace tumblor;

namespace {

// The saved game states are kept under their game ids (the main mode's play area and each
// preset's name) and read by their own reader (UserProgress), as are the copies kept of values
// that could not be read.
std::set<std::string> GameIds(const platform::Context& ctx) {
  std::set<std::string> ids{ScreenSwitch::kLivePlayArea};
  for (const GamePreset& preset : GamePreset::Load(ctx).presets) ids.insert(preset.name);
  return ids;
}

}  // namespace

TEST(KeysRead, EveryKeyTheGameReadsIsInTheTable) {
  tumblor::testing::TempDir temp("tumblor-keys-read");
  const char* scripts[] = {
      "meta/scripts/daily_streak.txt",      "meta/scripts/wheel_paid.txt",        "meta/scripts/quest_claim.txt",
      "game/scripts/selector_unlock.txt",   "game/scripts/resume_modes_back.txt", "powers/scripts/hammer_100_coins.txt",
      "themes/scripts/theme_unlock.txt",    "ui/scripts/close_from_menu.txt",     "ui/scripts/game_over_record.txt",
      "services/scripts/leaderboard_finished_games.txt", "ads/scripts/session_breaks.txt",
  };
  std::set<std::string> read, gameIds;
  for (const char* name : scripts) {
    SCOPED_TRACE(name);
    LaunchOptions options;
    options.dataDir = temp.Path() / std::filesystem::path(name).filename();
    options.assetDir = TUMBLOR_ASSET_DIR;
    options.echoLog = false;
    ScriptDriver driver(std::move(options));
    gameIds = GameIds(driver.Ctx());
    driver.Ctx().Prefs().KeyRead.Add([&read](const std::string& key) { read.insert(key); });
    std::ifstream script(std::filesystem::path(__FILE__).parent_path().parent_path() / name);
    ASSERT_TRUE(script);
    std::ostringstream out, err;
    EXPECT_EQ(driver.Run(script, out, err), 0) << err.str();
  }
  for (const std::string& key : read)
    EXPECT_TRUE(StoredKeys::Find(key) || gameIds.count(key) || key.find(".broken-") != std::string::npos)
        << key << " is read but not listed in StoredKeys";
  for (const char* key : {"HammerPower", "REWARDTIME", "UserProgress", "WindowWidth", ScreenSwitch::kLivePlayArea})
    EXPECT_TRUE(read.count(key)) << key << ": the check sees the reads it checks";
}
