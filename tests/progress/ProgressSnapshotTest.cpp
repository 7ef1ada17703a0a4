// A progress snapshot taken on one run and restored on another: what travels, what stays with
// the device, and a snapshot that does not read changing nothing.
#include "progress/ProgressSnapshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "progress/UserProgress.h"

using namespace tumblor;

namespace {

constexpr const char* kGameId = "Tumblor_Tap(Clone)";

TEST(ProgressSnapshot, ReplacesTheProgressAndKeepsWhatBelongsToTheDevice) {
  platform::Context first;
  first.Prefs().SetString("UserProgress",
                          R"({"coins":740,"purchasedItems":["Lagoon","Orchard"],"purchaseInProgress":[],)"
                          R"j("currentGameId":"Tumblor_Tap(Clone)","currentThemeId":"Lagoon"})j");
  first.Prefs().SetInt("HammerPower", 7);
  first.Prefs().SetString("REWARDTIME", "01/05/24");
  first.Prefs().SetString(kGameId, R"({"score":300,"topScore":5120,"field":[2,4]})");
  first.Prefs().SetString("ServicesToken", "1.first-secret");
  const std::string snapshot = ProgressSnapshot::Take(first);

  platform::Context second;
  auto& prefs = second.Prefs();
  prefs.SetString("UserProgress", R"({"coins":15,"purchasedItems":[],"purchaseInProgress":[]})");
  prefs.SetInt("SettingPower", 9);  // not in the snapshot: goes back to its default
  prefs.SetString("Garden(Clone)", R"({"score":0,"topScore":44,"field":[]})");  // a mode the first never played
  prefs.SetString("ServicesToken", "2.second-secret");
  prefs.SetInt("WindowWidth", 700);
  EXPECT_EQ(UserProgress::Of(second).Coins(), 15);

  ASSERT_TRUE(ProgressSnapshot::Restore(second, snapshot));
  auto& progress = UserProgress::Of(second);
  EXPECT_EQ(progress.Coins(), 740) << "read again at once";
  EXPECT_TRUE(progress.IsItemPurchased("Orchard"));
  EXPECT_EQ(progress.CurrentThemeId(), "Lagoon");
  EXPECT_EQ(prefs.GetInt("HammerPower"), 7);
  EXPECT_FALSE(prefs.HasKey("SettingPower"));
  EXPECT_EQ(prefs.GetString("REWARDTIME"), "01/05/24");
  EXPECT_EQ(ProgressSnapshot::StoredBest(second, kGameId), 5120);
  EXPECT_EQ(nlohmann::json::parse(prefs.GetString(kGameId))["field"], nlohmann::json::array())
      << "the best travels, not the board in progress";
  EXPECT_FALSE(prefs.HasKey("Garden(Clone)"));
  EXPECT_EQ(prefs.GetString("ServicesToken"), "2.second-secret") << "the identity is the client's to take";
  EXPECT_EQ(prefs.GetInt("WindowWidth"), 700);
}

TEST(ProgressSnapshot, ATextThatIsNotASnapshotChangesNothing) {
  const char* refused[] = {
      "", "[]", R"({"version":2,"keys":{},"bests":{}})", R"({"version":1,"keys":{}})",
      R"({"version":1,"keys":{"ServicesToken":"x"},"bests":{}})",   // a key that does not travel
      R"({"version":1,"keys":{"HammerPower":"7"},"bests":{}})",     // of the wrong type
      R"({"version":1,"keys":{},"bests":{"HammerPower":3}})",       // a stored key as a game id
      R"j({"version":1,"keys":{},"bests":{"Tumblor_Tap(Clone)":-1}})j",
  };
  for (const char* text : refused) {
    platform::Context run;
    run.Prefs().SetInt("HammerPower", 3);
    run.Prefs().SetString(kGameId, R"({"score":0,"topScore":90,"field":[]})");
    const auto before = run.Prefs().All();
    EXPECT_FALSE(ProgressSnapshot::Restore(run, text)) << text;
    EXPECT_EQ(run.Prefs().All(), before) << text;
  }
}

}  // namespace
