/*
 * Tests the Director as the game's hub: its stored counters, the power channels that stock writes
 * raise, which Director counts as the current one, the daily reward check and the play service
 * hooks. Tests build a bare DirectorScene, whose AddDirector wires the component before it wakes,
 * or a GameHarness where the game's own scene matters. Counters go through the run's Prefs, so a
 * test can write through the Director and read the key back, or open the same data folder in a
 * second scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CaseName.h"
#include "GameHarness.h"
#include "TempDir.h"
#include "progress/DirectorScene.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "progress/Director.h"
#include "progress/EventManager.h"
#include "scene/GameScene.h"
#include "services/PlayGamesPlatform.h"

using namespace tumblor;
using platform::Context;
using platform::GameObject;
using tumblor::testing::DirectorScene;
using tumblor::testing::GameHarness;
using tumblor::testing::TempDir;

namespace {

// How often each power channel was raised since the counter was made.
struct ChannelCounts {
  // The listeners keep this, so a counter has to stay in place while its channels can still be
  // raised. They belong to owner and fall silent once it is destroyed.
  explicit ChannelCounts(const platform::Object& owner) {
    EventManager::AddListener_Hammer(owner, [this] { ++hammer; });
    EventManager::AddListener_Setting(owner, [this] { ++setting; });
  }
  int hammer = 0, setting = 0;
};

struct Counter {
  const char* key;
  // A pointer to member lets one loop run over all counters; calling the counter without an
  // argument reads it, with one writes it.
  const StoredCounter Director::*counter;
};

// Counters with no default and no channel: unlike the stocks below, reading one leaves the store
// as it was.
const Counter kPlainCounters[] = {
    {"CompleteAllQuest", &Director::gs_CompleteAllQuest},
    {"Complete1SpinQuest", &Director::gs_Complete1SpinQuest},
    {"Reach512Quest", &Director::gs_Reach512Quest},
    {"Merge250BlockQuest", &Director::gs_Merge250BlockQuest},
    {"UseHammerQuest", &Director::gs_UseHammerQuest},
    {"Done_CompleteAllQuest", &Director::gs_Done_CompleteAllQuest},
    {"Done_Complete1SpinQuest", &Director::gs_Done_Complete1SpinQuest},
    {"Done_Reach512Quest", &Director::gs_Done_Reach512Quest},
    {"Done_Merge250BlockQuest", &Director::gs_Done_Merge250BlockQuest},
    {"Done_UseHammerQuest", &Director::gs_Done_UseHammerQuest},
    {"R_1024", &Director::r_1024},
    {"R_2048", &Director::r_2048},
    {"R_4096", &Director::r_4096},
    {"R_8192", &Director::r_8192},
    {"R_16384", &Director::r_16384},
};

struct Stock {
  const char* key;
  const StoredCounter Director::*counter;
  int ChannelCounts::*channel;
  int ChannelCounts::*otherChannel;
};

const Stock kStocks[] = {
    {"HammerPower", &Director::gs_HammerPower, &ChannelCounts::hammer,
     &ChannelCounts::setting},
    {"SettingPower", &Director::gs_SettingPower, &ChannelCounts::setting,
     &ChannelCounts::hammer},
};

}  // namespace

// ---- Counters ------------------------------------------------------------------------------

TEST(DirectorCounters, PlainCountersReadZeroUnwrittenAndStoreAnyValueUnderTheirOwnKeyOnly) {
  DirectorScene scene;
  Director& director = scene.AddDirector();
  ChannelCounts raised(director);
  auto& prefs = scene.ctx->Prefs();
  // Creation may have stored keys of its own, so later sizes are measured from here.
  const size_t before = prefs.All().size();
  size_t written = 0;
  for (const Counter& counter : kPlainCounters) {
    SCOPED_TRACE(counter.key);
    EXPECT_EQ((director.*counter.counter)(), 0);
    EXPECT_FALSE(prefs.HasKey(counter.key));
    (director.*counter.counter)(7);
    EXPECT_EQ(prefs.GetInt(counter.key, 0), 7);
    EXPECT_EQ((director.*counter.counter)(), 7);
    EXPECT_EQ(prefs.All().size(), before + ++written);  // no other key was touched
  }
  EXPECT_EQ(raised.hammer, 0);
  EXPECT_EQ(raised.setting, 0);
}

TEST(DirectorCounters, PowerStocksStartAtTwoAndEachWriteRaisesOnlyItsOwnChannelAfterStoring) {
  for (const Stock& stock : kStocks) {
    SCOPED_TRACE(stock.key);
    // A fresh scene for each stock, so both start unwritten and no listener is left from the
    // other.
    DirectorScene scene;
    Director& director = scene.AddDirector();
    ChannelCounts raised(director);
    auto& prefs = scene.ctx->Prefs();

    EXPECT_EQ((director.*stock.counter)(), 2);
    EXPECT_EQ(prefs.GetInt(stock.key, 0), 2);
    EXPECT_EQ(raised.*stock.channel, 0);  // the first read stores the default, it does not announce it

    int seenByListener = 0;
    auto& channel = stock.channel == &ChannelCounts::hammer ? EventManager::hammerListener()
                                                            : EventManager::settingListener();
    // The listener reads the counter while the channel is being raised, so it sees 5 only if the
    // value is stored before the raise.
    channel.Add(director, [&] { seenByListener = (director.*stock.counter)(); });
    (director.*stock.counter)(5);
    EXPECT_EQ(prefs.GetInt(stock.key, 0), 5);
    EXPECT_EQ(seenByListener, 5);
    EXPECT_EQ(raised.*stock.channel, 1);
    EXPECT_EQ(raised.*stock.otherChannel, 0);

    (director.*stock.counter)(0);
    // A stored 0 is a real value; the default of 2 stands in only for a missing key.
    EXPECT_EQ((director.*stock.counter)(), 0);
    EXPECT_EQ(raised.*stock.channel, 2);
  }
}

TEST(DirectorCounters, EveryWriteIsOnDiskAtOnceWithoutASave) {
  // Declared outside the block so the folder outlives the first run and the second can open it.
  TempDir dir("tumblor-director");
  {
    DirectorScene scene(dir.Path());
    Director& director = scene.AddDirector();
    director.r_2048(3);
    director.gs_HammerPower(5);
    EXPECT_EQ(director.gs_SettingPower(), 2);  // the default written by the first read
    // The run ends here without anyone saving the store.
  }
  DirectorScene next(dir.Path());
  auto& prefs = next.ctx->Prefs();
  EXPECT_EQ(prefs.GetInt("R_2048", 0), 3);
  EXPECT_EQ(prefs.GetInt("HammerPower", 0), 5);
  EXPECT_EQ(prefs.GetInt("SettingPower", 0), 2);
  // A counter nobody read or wrote leaves no key behind, even across runs.
  EXPECT_FALSE(prefs.HasKey("UseHammerQuest"));
}

TEST(DirectorCounters, ListenersOfDestroyedComponentsAreNeverCalled) {
  DirectorScene scene;
  Director& director = scene.AddDirector();
  auto& holder = scene.ctx->CreateObject("Buttons", &scene.ctx->SceneRoot());
  // One listener's owner is destroyed by itself, another along with its object, and a third on the
  // same object as the first lives on.
  auto& destroyedAlone = holder.AddComponent<platform::Component>();
  auto& kept = holder.AddComponent<platform::Component>();
  auto& elsewhere = scene.ctx->CreateObject("PlayArea", &scene.ctx->SceneRoot());
  auto& destroyedWithObject = elsewhere.AddComponent<platform::Component>();
  ChannelCounts gone(destroyedAlone), goneWithObject(destroyedWithObject), live(kept);

  scene.ctx->Destroy(&destroyedAlone);
  scene.ctx->Destroy(&elsewhere);
  // These raises come before the frame that releases the destroyed components, the last one after
  // it; both times their listeners must stay silent.
  director.gs_HammerPower(4);
  director.gs_SettingPower(4);
  scene.ctx->RunFrame(0.1f);  // the dead objects are released; their listeners must stay silent
  director.gs_HammerPower(3);

  EXPECT_EQ(gone.hammer + gone.setting + goneWithObject.hammer + goneWithObject.setting, 0);
  // The kept listener hears all three writes: hammer 4 and 3, setting 4.
  EXPECT_EQ(live.hammer, 2);
  EXPECT_EQ(live.setting, 1);
}

// ---- Instance and creation ------------------------------------------------------------------

TEST(DirectorInstance, ASecondLiveDirectorDoesNotTakeOverButOneMadeAfterTheFirstIsDestroyedDoes) {
  DirectorScene scene;
  Director& first = scene.AddDirector();
  Director& second = scene.AddDirector();
  EXPECT_EQ(Director::Instance(), &first);
  EXPECT_NE(Director::Instance(), &second);

  scene.ctx->Destroy(&first.Owner());
  EXPECT_EQ(Director::Instance(), nullptr);  // the live second one is not promoted
  Director& third = scene.AddDirector();
  EXPECT_EQ(Director::Instance(), &third);
}

TEST(DirectorInstance, TheDirectorOfAReloadedSceneTakesOver) {
  GameHarness game;
  game.Frames(1);
  // The Ref does not keep the Director alive: it reads null once the old scene's objects are gone.
  platform::Ref<Director> old = Director::Instance();
  ASSERT_TRUE(old.Get());
  game.ctx->LoadScene(GameScene::kName);
  game.Frames(1);
  EXPECT_EQ(old.Get(), nullptr);
  GameObject* hub = game.ctx->Find("Director");
  ASSERT_NE(hub, nullptr);
  // Compared with the component found in the new tree, so a leftover pointer to the old hub cannot
  // pass.
  EXPECT_EQ(Director::Instance(), hub->GetComponent<Director>());
}

TEST(DirectorInstance, CreationSwitchesSoundOnShowsTheCoverAndMakesOnePlayArea) {
  DirectorScene scene;
  // Built by hand instead of through AddDirector, because isSound has to be changed before
  // SetParent puts the object in the scene and wakes it.
  auto& director = scene.ctx->CreateObject("Director", nullptr).AddComponent<Director>();
  director.isSound = false;  // a leftover from the scene must not survive creation
  director.TapToPlayScreen = scene.tapToPlay;
  director.playArea = "PlayArea";
  director.playAreaParent = scene.areaParent;
  director.Owner().SetParent(&scene.ctx->SceneRoot());

  EXPECT_TRUE(director.isSound);
  EXPECT_TRUE(scene.tapToPlay->ActiveSelf());
  ASSERT_EQ(scene.areaParent->ChildCount(), 1);
  EXPECT_EQ(scene.areaParent->Child(0)->Name(), "PlayArea(Clone)");
}

// ---- Daily reward check ---------------------------------------------------------------------

// Today is 5 March 2026 for every case.
struct RewardCase {
  const char* name;
  const char* rewardTime;  // nullptr: no key
  bool claimedToday;
  friend void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.name; }
};

class DirectorRewardCheck : public ::testing::TestWithParam<RewardCase> {};

TEST_P(DirectorRewardCheck, TodaysClaimShowsTheMenuButtonAnythingElseOpensTheRewardScreen) {
  const RewardCase& c = GetParam();
  DirectorScene scene;
  // Set before the Director is made, so that whatever it reads of the date is 5 March 2026.
  scene.ctx->Clock().Set({2026, 3, 5, 12, 0, 0});
  // Skipping the write keeps a missing key apart from the Empty case, which stores an empty text.
  if (c.rewardTime) scene.ctx->Prefs().SetString("REWARDTIME", c.rewardTime);
  scene.AddDirector();
  scene.ctx->RunFrame(1.0f / 60);

  EXPECT_EQ(scene.menuBtn->ActiveSelf(), c.claimedToday);
  EXPECT_EQ(scene.closeBtn->ActiveSelf(), !c.claimedToday);
  EXPECT_EQ(scene.reward->ActiveSelf(), !c.claimedToday);
  EXPECT_EQ(scene.tapToPlay->ActiveSelf(), c.claimedToday) << "the reward stands in place of the cover";
}

// The stored form is day/month/year: 5/03/26 still counts as today, but 05/3/26 and 05/03/2026 do
// not. Text with the wrong number of parts or a day that is no number counts as not claimed, so
// the reward opens.
INSTANTIATE_TEST_SUITE_P(
    Dates, DirectorRewardCheck,
    ::testing::Values(RewardCase{"Today", "05/03/26", true}, RewardCase{"TodayDayWithoutZero", "5/03/26", true},
                      RewardCase{"Yesterday", "04/03/26", false}, RewardCase{"SameDayLastMonth", "05/02/26", false},
                      RewardCase{"SameDayLastYear", "05/03/25", false},
                      RewardCase{"MonthWithoutZero", "05/3/26", false},
                      RewardCase{"FourDigitYear", "05/03/2026", false}, RewardCase{"NoKey", nullptr, false},
                      RewardCase{"Empty", "", false}, RewardCase{"TwoParts", "12/12", false},
                      RewardCase{"DayNotANumber", "aa/12/26", false}, RewardCase{"FourParts", "1/2/3/4", false},
                      RewardCase{"TodayWithExtraPart", "05/03/26/x", false}),
    tumblor::testing::CaseName());

// ---- Play services --------------------------------------------------------------------------

TEST(DirectorHooks, TapToPlayAndInitPlayServiceCallOnlyTheirOwnHookAndRunUnwired) {
  DirectorScene scene;
  Director& director = scene.AddDirector();
  director.TapToPlay();  // nothing wired: the cover still goes
  director.InitPlayService();
  EXPECT_FALSE(scene.tapToPlay->ActiveSelf());
  int ads = 0, services = 0;
  director.tapToPlayAd = [&] { ++ads; };
  director.startPlayServices = [&] { ++services; };
  // The cover is already hidden, and the hook still runs: it does not depend on the cover.
  director.TapToPlay();
  EXPECT_EQ(ads, 1);
  EXPECT_EQ(services, 0);
  director.InitPlayService();
  EXPECT_EQ(ads, 1);
  EXPECT_EQ(services, 1);
}

TEST(DirectorPlayService, TheGameSceneWiresInitPlayServiceToConfigureAndActivateThePlugin) {
  GameHarness game;
  Director::Instance()->InitPlayService();
  const auto& config = PlayGamesPlatform::Configuration();
  EXPECT_TRUE(config.savedGames);
  EXPECT_TRUE(config.email);
  EXPECT_TRUE(config.serverAuthCode);
  EXPECT_FALSE(config.forceRefreshOfAuthCode);
  EXPECT_TRUE(config.idToken);
  EXPECT_TRUE(PlayGamesPlatform::DebugLogEnabled());
  EXPECT_TRUE(PlayGamesPlatform::IsActive());
}

TEST(DirectorInstance, BelongsToTheRunItWokeIn) {
  DirectorScene first;
  // Held by pointer so it can end before first does; a local would live until after the check.
  auto later = std::make_unique<DirectorScene>();  // the run in progress is now the later one
  Director& hub = first.AddDirector();
  later.reset();  // back to the first run
  EXPECT_EQ(Director::Instance(), &hub);
}
