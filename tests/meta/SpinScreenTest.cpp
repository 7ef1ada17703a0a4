/*
 * Runs the prize wheel over simulated frames: a minute's wait, a stop earned by a rewarded video,
 * the prize, and the wait again. The wait is derived from the clock ticks stored under
 * LastOpenSpin, so tests steer it by storing a time before they open the screen. StopOn pays a
 * segment at once; stop, reached when the wheel rests or the screen closes, shows the prize and
 * clears the chosen segment. Tests that need the segment number must therefore read it between the
 * two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "RewardGame.h"
#include "meta/SpinScreen.h"
#include "platform/Animator.h"
#include "progress/UserProgress.h"

using namespace tumblor;
using tumblor::testing::RewardGame;

namespace {

// One tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

class SpinScreenTest : public ::testing::Test {
 protected:
  SpinScreen& Open() {
    game.Open("Spin");
    return Wheel();
  }
  SpinScreen& Wheel() { return *game.Hub().SpinScreen->GetComponent<SpinScreen>(); }
  // std::stoll throws on text such as "abc" and reads "12x" as 12, so after storing bad text this
  // is called only once an opening has replaced it.
  std::int64_t LastOpenSpin() { return std::stoll(game.Ctx().Prefs().GetString("LastOpenSpin", "0")); }
  void SetLastOpenSpin(std::int64_t ticks) { game.Ctx().Prefs().SetString("LastOpenSpin", std::to_string(ticks)); }
  std::int64_t Now() { return SpinScreen::LocalTicks(game.Ctx()); }
  // All three parts are needed: during the wait the button is visible but disabled, and while a
  // video is pending it is hidden.
  bool Ready() { return Wheel().stopBtn->interactable && game.Shown("SpinStop") && !game.Shown("timerText"); }
  // How far, in degrees, `segment` is from straight above the wheel's centre, as drawn.
  float FromTheTop(int segment) {
    platform::GameObject& face = *Wheel().wheel;
    const platform::Vec2 centre = face.Rect().VisualToWorld().Apply({0, 0});
    const platform::Vec2 at =
        face.FindChild("Segment" + std::to_string(segment))->Rect().VisualToWorld().Apply({0, 0});
    // x goes first in atan2, so zero is straight up rather than to the right: (0, r) gives 0 and
    // (r, 0) gives 90. The sign is dropped, so left and right count alike, from 0 to 180.
    return std::abs(std::atan2(at.x - centre.x, at.y - centre.y)) * 180 / 3.14159265f;
  }
  // Runs frames until the paid stop has been paid, at most ten seconds.
  void UntilStopped() {
    // Sixty frames make one second, so the limit is 600 frames; the assertion after the loop tells
    // a real stop from running out of frames.
    for (int i = 0; i < 10 * 60 && !game.Ctx().GetLog().Contains("Stop"); ++i) game.game.Frames(1);
    ASSERT_TRUE(game.Ctx().GetLog().Contains("Stop"));
  }
  // A wheel that has waited long enough, open and ready for a stop.
  void OpenReady() {
    // Two minutes ago is twice the wait. It has to be stored before opening, because an opening
    // with nothing stored starts a new minute.
    SetLastOpenSpin(Now() - 120 * kTicksPerSecond);
    Open();
    game.game.Frames(1);
    ASSERT_TRUE(Ready());
  }

  RewardGame game;
};

}  // namespace

TEST(SpinScreenText, ShowsWholeMinutesAndSecondsOfWhatRemains) {
  // Fractions are cut off, not rounded: 59.7 gives 00:59, and 125.2 is two minutes and 5.2
  // seconds, so 02:05.
  const std::pair<float, const char*> cases[] = {{60, "01:00"}, {59.7f, "00:59"}, {125.2f, "02:05"}, {0.4f, "00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(SpinScreen::FormatRemaining(seconds), text) << seconds;
}

TEST_F(SpinScreenTest, TheFirstOpeningStartsAFullMinuteOfWaitThatSurvivesClosing) {
  Open();
  const std::int64_t opened = Now();
  EXPECT_EQ(LastOpenSpin(), opened);
  EXPECT_EQ(game.TextAt("timerText"), "01:00");
  EXPECT_FALSE(Wheel().stopBtn->interactable);
  // 1830 frames are 30.5 seconds, leaving 29.5. The extra half second keeps the reading away from
  // a change of digit.
  game.game.Frames(30 * 60 + 30);
  EXPECT_EQ(game.TextAt("timerText"), "00:29");
  game.Press("Close");
  // The wait goes on while the screen is closed: ten more seconds leave 19.5, and one frame after
  // reopening the text reads 00:19.
  game.game.Frames(10 * 60);
  Open();
  game.game.Frames(1);
  EXPECT_EQ(game.TextAt("timerText"), "00:19");
  EXPECT_EQ(LastOpenSpin(), opened);
  game.game.Frames(20 * 60);
  EXPECT_TRUE(Ready());
}

TEST_F(SpinScreenTest, AStoredStopThatIsNotTicksReadsAsAbsentAndTheFirstWaitStarts) {
  // The whole text must be a non-negative number. Taking "12x" as 12 would mean a stop long ago
  // and a wheel that is ready at once.
  for (const char* bad : {"abc", "-5", "12x", ""}) {
    SCOPED_TRACE(bad);
    game.Ctx().Prefs().SetString("LastOpenSpin", bad);
    Open();
    EXPECT_EQ(LastOpenSpin(), Now());
    EXPECT_EQ(game.TextAt("timerText"), "01:00");
    EXPECT_FALSE(Wheel().stopBtn->interactable);
    game.Press("Close");
  }
}

TEST_F(SpinScreenTest, AClockSetBackStartsTheMinuteOverRatherThanEndingOrStoppingIt) {
  SetLastOpenSpin(Now() + 3600 * kTicksPerSecond);  // stored an hour ahead of the device clock
  Open();
  EXPECT_EQ(game.TextAt("timerText"), "01:00");
  EXPECT_LE(LastOpenSpin(), Now()) << "the stop ahead is taken as now and written back";
  game.game.Frames(2);
  EXPECT_FALSE(Wheel().stopBtn->interactable);
  game.game.Frames(30 * 60);
  EXPECT_EQ(game.TextAt("timerText"), "00:29");
  // With the 1802 frames before, 3662 have passed, just over 61 seconds, so the restarted minute
  // is over.
  game.game.Frames(31 * 60);
  EXPECT_TRUE(Ready());
}

TEST_F(SpinScreenTest, APaidVideoStopsTheWheelOnARandomSegmentAndPaysItsPrize) {
  // The first wait runs out in full, so its timer text has counted down to the end.
  Open();
  game.game.Frames(61 * 60);
  ASSERT_TRUE(Ready());
  game.Press("SpinStop");
  EXPECT_FALSE(game.Shown("SpinStop"));
  ASSERT_TRUE(game.AnswerVideo(true));
  SpinScreen& wheel = Wheel();
  // Read before the wheel rests, as the stop sets it back to 0.
  const int segment = wheel.stopNum;
  ASSERT_GE(segment, 1);
  ASSERT_LE(segment, 12);
  auto& animator = *wheel.wheel->GetComponent<platform::Animator>();
  bool rested = false;
  for (int i = 0; i < 10 * 60 && !game.Ctx().GetLog().Contains("Stop"); ++i) {
    rested |= animator.CurrentStateName() == "Rest" + std::to_string(segment);
    if (animator.CurrentStateName() == "Rest" + std::to_string(segment)) {
      // At rest the chosen segment is under the pointer, straight above the wheel's centre.
      platform::Vec2 centre = wheel.wheel->Rect().VisualToWorld().Apply({0, 0});
      auto* slot = wheel.wheel->FindChild("Segment" + std::to_string(segment));
      platform::Vec2 at = slot->Rect().VisualToWorld().Apply({0, 0});
      EXPECT_NEAR(at.x, centre.x, 1.0f);
      // A segment straight below the centre would pass the x check as well, so the height is
      // needed to tell top from bottom.
      EXPECT_GT(at.y, centre.y);
    }
    game.game.Frames(1);
  }
  EXPECT_TRUE(rested);
  ASSERT_TRUE(game.Ctx().GetLog().Contains("Stop"));
  EXPECT_TRUE(game.Shown("collectScreen"));
  EXPECT_EQ(game.Hub().gs_Complete1SpinQuest(), 1);
  EXPECT_EQ(wheel.stopNum, 0);
  EXPECT_EQ(animator.GetInteger("StopRotate"), 0);
  // A tenth of a second is six frames, enough room for the frame in which the stop happens.
  EXPECT_LT(Now() - LastOpenSpin(), kTicksPerSecond / 10) << "the wait starts again at the stop";
  EXPECT_TRUE(game.Shown("SpinStop"));
  EXPECT_FALSE(wheel.stopBtn->interactable);
  EXPECT_EQ(game.TextAt("timerText"), "01:00") << "the new wait shows in the frame of the stop";
}

TEST_F(SpinScreenTest, EverySegmentPaysItsPrize) {
  struct Case {
    int segment;
    int coins, hammers, swaps;
    const char* shown;
  };
  const Case cases[] = {{1, 1000, 0, 0, "500"}, {2, 300, 0, 0, "300"}, {3, 0, 0, 4, "4"}, {4, 50, 0, 0, "50"},
                        {5, 25, 0, 0, "25"},    {6, 0, 4, 0, "4"},     {7, 10, 0, 0, "10"}, {8, 100, 0, 0, "100"},
                        {9, 0, 0, 1, "1"},      {10, 1, 0, 0, "1"},    {11, 5, 0, 0, "5"},  {12, 0, 1, 0, "1"}};
  SpinScreen& wheel = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    // The same wheel runs through all twelve segments, so each prize is measured as a gain over
    // these values.
    const int coins = game.Coins(), hammers = game.Hub().gs_HammerPower(), swaps = game.Hub().gs_SettingPower();
    wheel.StopOn(c.segment);
    // Paid before the wheel rests; its rest only shows it.
    EXPECT_EQ(game.Coins() - coins, c.coins);
    EXPECT_EQ(game.Hub().gs_HammerPower() - hammers, c.hammers);
    EXPECT_EQ(game.Hub().gs_SettingPower() - swaps, c.swaps);
    // The prize must already be saved here, so that quitting while the wheel still turns cannot
    // lose it.
    EXPECT_FALSE(game.Ctx().Prefs().HasUnsaved());
    wheel.stop();
    EXPECT_EQ(game.TextAt("collectScreen/collectValue"), c.shown);
    // Checked again after the rest, which must not pay a second time.
    EXPECT_EQ(game.Coins() - coins, c.coins);
  }
  EXPECT_EQ(game.Hub().gs_Complete1SpinQuest(), 12);
  // No segment chosen: nothing paid or shown, no spin counted.
  const int coins = game.Coins();
  wheel.stop();
  EXPECT_EQ(game.Coins(), coins);
  EXPECT_EQ(game.Hub().gs_Complete1SpinQuest(), 12);
}

TEST_F(SpinScreenTest, PrizesAtTheTopOfTheBalanceAndCountersStayThere) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  // Segment 1 pays 1000 and would pass the top by 300; segment 6 adds 4 hammers where only 1 fits;
  // the spin count is full already.
  UserProgress::Current().SetCoins(kMax - 700);
  game.Hub().gs_HammerPower(kMax - 1);
  game.Hub().gs_Complete1SpinQuest(kMax);
  SpinScreen& wheel = Open();
  for (int segment : {1, 6}) {
    wheel.StopOn(segment);
    wheel.stop();
  }
  EXPECT_EQ(game.Coins(), kMax);
  EXPECT_EQ(game.Hub().gs_HammerPower(), kMax);
  EXPECT_EQ(game.Hub().gs_Complete1SpinQuest(), kMax);
}

TEST_F(SpinScreenTest, AVideoThatDidNotPayShowsTheStopButtonAgain) {
  OpenReady();
  game.Press("SpinStop");
  ASSERT_TRUE(game.AnswerVideo(false));
  EXPECT_TRUE(game.Ctx().GetLog().Contains("Rewarded_Google : False"));
  EXPECT_TRUE(Ready());
  EXPECT_EQ(Wheel().stopNum, 0);
  game.Press("SpinStop");
  // True only if a callback was waiting. The first answer cleared its own, so the second press
  // must have registered a new one.
  EXPECT_TRUE(game.AnswerVideo(true));
}

TEST_F(SpinScreenTest, ClosingTheScreenWhileTheWheelTurnsStillPaysThePrizeOnce) {
  OpenReady();
  game.Press("SpinStop");
  ASSERT_TRUE(game.AnswerVideo(true));
  game.Press("Close");
  // No frames are run by the test between the answer and this check beyond the presses themselves:
  // closing brings the stop forward instead of dropping it.
  EXPECT_TRUE(game.Ctx().GetLog().Contains("Stop"));
  EXPECT_EQ(game.Hub().gs_Complete1SpinQuest(), 1);
  Open();
  // Ten seconds are enough for a turn left over from before the closing to end, which would raise
  // the count to 2.
  game.game.Frames(10 * 60);
  EXPECT_EQ(game.Hub().gs_Complete1SpinQuest(), 1);
  EXPECT_FALSE(Wheel().stopBtn->interactable);
}

// The slot under the pointer is the prize paid, and the wheel keeps showing it for the whole
// wait instead of turning off it; once the next stop may be made it turns again.
TEST_F(SpinScreenTest, TheWheelStaysOnThePrizesSegmentThroughTheWaitThenTurnsAgain) {
  OpenReady();
  game.Press("SpinStop");
  ASSERT_TRUE(game.AnswerVideo(true));
  const int segment = Wheel().stopNum;
  UntilStopped();
  ASSERT_TRUE(game.Ctx().GetLog().Contains("Wheel segment " + std::to_string(segment)));
  // One look per second, from 0 to 58. The loop ends 59 seconds into the wait, and the two seconds
  // after it carry the wheel past the minute.
  for (int second = 0; second < 59; ++second) {
    SCOPED_TRACE(second);
    EXPECT_LT(FromTheTop(segment), 1) << "half a segment is 15 degrees; the rest is straight under the pointer";
    EXPECT_FALSE(Wheel().stopBtn->interactable);
    game.game.Frames(60);
  }
  game.game.Frames(2 * 60);
  ASSERT_TRUE(Ready());
  const float before = FromTheTop(segment);
  // Ten frames are a sixth of a second, so a change above 5 degrees means a turn of more than 30
  // degrees per second.
  game.game.Frames(10);
  EXPECT_GT(std::abs(FromTheTop(segment) - before), 5) << "ready again, the wheel turns";
}

// Every prize's picture and amount stand upright as drawn, wherever the wheel has turned them:
// while it turns, while it slows down and at rest.
TEST_F(SpinScreenTest, ThePrizesReadUprightAtEveryAngle) {
  OpenReady();
  game.Press("SpinStop");
  ASSERT_TRUE(game.AnswerVideo(true));
  platform::GameObject& face = *Wheel().wheel;
  int frames = 0;
  // Looks at every seventh frame, which samples many angles without checking all 24 parts in each
  // frame.
  for (; frames < 10 * 60 && !game.Ctx().GetLog().Contains("Stop"); frames += 7) {
    for (int segment = 1; segment <= 12; ++segment)
      for (const char* part : {"Picture", "Amount"}) {
        SCOPED_TRACE(std::to_string(frames) + " Segment" + std::to_string(segment) + "/" + part);
        auto* object = face.FindChild("Segment" + std::to_string(segment) + "/" + part);
        ASSERT_NE(object, nullptr);
        // The transform to world space includes the wheel's own turn, so zero means that each part
        // turns back by as much as the wheel has turned.
        EXPECT_NEAR(object->Rect().VisualToWorld().RotationDegrees(), 0, 0.01f);
      }
    game.game.Frames(7);
  }
  // Keeps the test from passing on a loop that ended at once; the count grows by 7, so at least
  // nine looks were taken.
  EXPECT_GT(frames, 60) << "the wheel was looked at over its stop";
}
