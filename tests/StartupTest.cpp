/*
 * Checks what the game shows right after start-up, at two levels. The first test builds the game
 * in-process through GameHarness and inspects live objects after one frame. The other two run the
 * built binary on a short driver script, then compare the JSON states it dumped before and after a
 * press. Each of those runs keeps its script, data folder, output and dumps in one TempDir, so no
 * stored progress carries over between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameHarness.h"
#include "TempDir.h"
#include "powers/CollectScreen.h"
#include "progress/AppPathConfig.h"
#include "progress/Director.h"

using namespace tumblor;
using tumblor::testing::GameHarness;
using tumblor::testing::TempDir;

namespace {

// Compares whole elements, so a name must match exactly. A null list has no elements and gives
// false, which means an EXPECT_FALSE on it also passes when the key is absent from the dump.
bool Has(const nlohmann::json& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Runs the game binary headless on `script` in `dataDir`; returns its exit status.
int RunDriver(const TempDir& dir, const std::string& script) {
  const auto scriptFile = dir.Path() / "script.txt";
  // The unnamed stream closes at the end of this statement, so the script is fully on disk before
  // the game opens it.
  std::ofstream(scriptFile) << script;
  const std::string command = std::string("\"") + TUMBLOR_BINARY + "\" --headless --seed 7 --script \"" +
                              scriptFile.string() + "\" --data-dir \"" + (dir.Path() / "data").string() + "\" > \"" +
                              (dir.Path() / "out.txt").string() + "\" 2>&1";
  // On POSIX this is a wait status rather than the plain exit code: an exit with 1 comes back as
  // 256. Callers should only compare it with 0.
  return std::system(command.c_str());
}

// A missing or malformed dump makes parse throw, which fails the calling test instead of yielding
// an empty state.
nlohmann::json ReadDump(const TempDir& dir, const std::string& name) {
  std::ifstream file(dir.Path() / name);
  return nlohmann::json::parse(file);
}

}  // namespace

TEST(Startup, AFreshRunComesUpWithTheDailyRewardInPlaceOfTheCoverAndTheCollectPopupRegistered) {
  GameHarness game([](platform::Context&) {
    // Left over by nothing in a real run; they must be cleared whatever they hold.
    AppPathConfig::HammerTap() = true;
    AppPathConfig::SettingTap() = true;
  });
  game.Frames(1);

  EXPECT_FALSE(AppPathConfig::HammerTap());
  EXPECT_FALSE(AppPathConfig::SettingTap());
  Director* director = Director::Instance();
  // Fatal, because the lines below dereference the pointer.
  ASSERT_NE(director, nullptr);
  EXPECT_TRUE(director->isSound);
  ASSERT_NE(CollectScreen::Instance(), nullptr);
  // Comparing addresses proves that the registered instance sits on the director's own popup
  // object, which is registered even though it is inactive.
  EXPECT_EQ(&CollectScreen::Instance()->Owner(), director->collectScreen.Get());
  EXPECT_FALSE(director->collectScreen->ActiveSelf());
  EXPECT_FALSE(director->TapToPlayScreen->ActiveInHierarchy());
  EXPECT_TRUE(director->RewardScreen->ActiveInHierarchy());
  EXPECT_TRUE(director->closeBtn->ActiveInHierarchy());
  EXPECT_FALSE(director->menuBtn->ActiveInHierarchy());
  EXPECT_NE(game.ctx->Find("Tumblor_Tap(Clone)"), nullptr);
  for (auto& line : game.ctx->GetLog().Lines())
    EXPECT_NE(line.level, platform::Log::Level::Error) << line.text;
}

TEST(Startup, TheDriverSeesTheStartUpAndClosingTheRewardLeavesTheBoardReadyWithNoCover) {
  TempDir dir("tumblor-startup");
  ASSERT_EQ(RunDriver(dir, "frames 2\ndump " + (dir.Path() / "start.json").string() +
                               "\npress TopPanel/closeBtn/Close\ndump " + (dir.Path() / "closed.json").string() + "\n"),
            0);
  auto start = ReadDump(dir, "start.json");
  EXPECT_FALSE(Has(start["active"], "TapToPlayScreen"));
  EXPECT_TRUE(Has(start["active"], "RewardScreen"));
  EXPECT_FALSE(Has(start["active"], "collectScreen"));
  // The power buttons read the stocks as they start: a fresh install holds 2 of each.
  EXPECT_EQ(start["settings"]["HammerPower"], 2);
  EXPECT_EQ(start["settings"]["SettingPower"], 2);
  EXPECT_TRUE(Has(start["log"], "UserProgress : {}"));

  // The close took the tap the cover would have taken: the board is next, and no ad.
  auto closed = ReadDump(dir, "closed.json");
  for (const char* gone : {"TapToPlayScreen", "RewardScreen", "closeBtn"}) EXPECT_FALSE(Has(closed["active"], gone));
  EXPECT_TRUE(Has(closed["active"], "menuBtn"));
  // The counter is compared with its value before the press, so requests made during start-up
  // don't matter.
  EXPECT_EQ(closed["ads"]["google"]["interstitial"], start["ads"]["google"]["interstitial"]);
}

TEST(Startup, WithTodaysRewardClaimedTheCoverShowsAndItsTapBeforeAnyDropShowsNoInterstitial) {
  TempDir dir("tumblor-startup");
  // The clock and the stored reward day, written day first, are set before any frame runs, so
  // start-up already finds today's reward claimed.
  ASSERT_EQ(RunDriver(dir, "clock 2026-03-05T09:30:00\nset REWARDTIME string 05/03/26\nframes 2\ndump " +
                               (dir.Path() / "start.json").string() + "\npress TapToPlay\ndump " +
                               (dir.Path() / "tapped.json").string() + "\n"),
            0);
  auto start = ReadDump(dir, "start.json");
  EXPECT_TRUE(Has(start["active"], "menuBtn"));
  EXPECT_FALSE(Has(start["active"], "closeBtn"));
  EXPECT_FALSE(Has(start["active"], "RewardScreen"));
  EXPECT_TRUE(Has(start["active"], "TapToPlayScreen"));

  auto tapped = ReadDump(dir, "tapped.json");
  EXPECT_FALSE(Has(tapped["active"], "TapToPlayScreen"));
  // The tap does ask for an interstitial, but the request is counted as capped too: both counters
  // rise by 1 while the simulated network's shows stay at 0.
  EXPECT_EQ(tapped["ads"]["google"]["interstitial"].get<int>() - start["ads"]["google"]["interstitial"].get<int>(),
            1);
  EXPECT_EQ(tapped["ads"]["google"]["capped"].get<int>() - start["ads"]["google"]["capped"].get<int>(), 1);
  EXPECT_EQ(tapped["adsim"]["google"]["interstitial"]["shows"], 0);
  EXPECT_FALSE(Has(tapped["active"], "AdLoading"));
  EXPECT_EQ(tapped["ads"]["google"]["rewarded"], start["ads"]["google"]["rewarded"]);
}
