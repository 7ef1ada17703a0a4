// A second copy of the game, started while the first holds the store, shows the player's real
// progress, says it does not save, and costs the first nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "DriverScript.h"
#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

namespace fs = std::filesystem;
using tumblor::testing::ScriptRun;

constexpr const char* kGameId = "Tumblor_Tap(Clone)";

TEST(SecondCopy, ShowsTheFirstsCoinsAndBestSaysItDoesNotSaveAndTheFirstLosesNothing) {
  tumblor::testing::TempDir temp("tumblor-second");
  const fs::path script = fs::path(__FILE__).parent_path() / "scripts" / "second_copy.txt";
  const fs::path dataDir = temp.Path() / script.filename();  // where the driver keeps its data
  fs::create_directories(dataDir);
  platform::Log log;
  auto first = std::make_unique<platform::Settings>(dataDir / "settings.db", log);  // the first copy, running
  first->SetString("UserProgress", R"json({"coins":250,"purchasedItems":[],"currentGameId":"Tumblor_Tap(Clone)"})json");
  first->SetString(kGameId, R"({"score":0,"topScore":900,"field":[]})");
  first->SetString("REWARDTIME", "01/05/24");
  ASSERT_TRUE(first->Save());

  ScriptRun second = tumblor::testing::RunDriverScript(script, temp.Path());
  EXPECT_EQ(second.exitCode, 3) << "its progress was not saved";
  ASSERT_FALSE(second.dump.is_null());
  EXPECT_EQ(second.dump["coins"], 250);
  EXPECT_EQ(second.dump["topScore"], 900);
  bool told = false;
  for (const auto& line : second.dump["log"])
    told |= line.get<std::string>() == "Toast : Another tumblor is open: this one does not save";
  EXPECT_TRUE(told);

  // The first goes on saving; what it holds is all there for its next start.
  first->SetInt("RankGlobal", 12);
  ASSERT_TRUE(first->Save());
  const std::map<std::string, platform::Settings::Value> held = first->All();
  first.reset();
  platform::Settings again(dataDir / "settings.db", log);
  EXPECT_EQ(again.All(), held);
}

}  // namespace
