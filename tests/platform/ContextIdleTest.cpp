// How long the frame loop may sleep: only while nothing moves, and never past a timed wait.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

using namespace platform;

namespace {

// Leaves NeedsUpdate alone, to test the default answer.
struct Restless : Component {
  void Update() override {}
};

// Needs frames only while `armed`, so a test can switch its demand on and off.
struct WaitsForInput : Component {
  bool armed = false;
  void Update() override {}
  bool NeedsUpdate() const override { return armed; }
};

// Rests, but has work when a moment of real time comes.
struct RefreshesOnTheClock : Component {
  double dueIn = 5;
  void Update() override {}
  bool NeedsUpdate() const override { return false; }
  double SecondsToWork() const override { return dueIn; }
};

Routine AfterSeconds(float seconds) { co_await WaitSeconds{seconds}; }

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

// A half-second clip in the only state, so whether it loops decides if the machine ever comes to
// rest.
std::shared_ptr<const AnimatorController> OneClip(bool loop) {
  AnimationClip clip(0.5f, loop);
  clip.AnimateScale(AnimationCurve{{0, 1}, {0.5f, 2}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Play", .clip = clip});
  return controller;
}

class ContextIdleTest : public ::testing::Test {
 protected:
  // One frame so that starts and the first ticks are behind.
  double IdleAfterAFrame() {
    ctx.RunFrame(1 / 60.f);
    return ctx.IdleSeconds();
  }

  Context ctx;
  // Declared after `ctx`, which must exist to create it.
  GameObject& object = ctx.CreateObject("Object", &ctx.SceneRoot());
};

}  // namespace

TEST_F(ContextIdleTest, AStillSceneSleepsUntilWoken) {
  object.AddComponent<WaitsForInput>();
  EXPECT_EQ(ctx.IdleSeconds(), 0) << "a component waiting to start needs a frame";
  EXPECT_TRUE(std::isinf(IdleAfterAFrame()));
}

TEST_F(ContextIdleTest, AnythingThatMovesNeedsTheNextFrame) {
  auto& waiting = object.AddComponent<WaitsForInput>();
  waiting.armed = true;
  EXPECT_EQ(IdleAfterAFrame(), 0) << "an Update that needs frames";
  // Disarmed while being disabled and armed again afterwards, so only the disabled state can keep
  // it from counting.
  waiting.armed = false;
  waiting.SetEnabled(false);
  waiting.armed = true;
  EXPECT_TRUE(std::isinf(IdleAfterAFrame())) << "a disabled component does not count";

  ctx.CreateObject("Plain", &ctx.SceneRoot()).AddComponent<Restless>();
  EXPECT_EQ(IdleAfterAFrame(), 0) << "an Update that says nothing is taken to need frames";
}

TEST_F(ContextIdleTest, TweensRoutinesPostedWorkAndLoopingAnimationsKeepItAwake) {
  ctx.Tweens().Start(TweenMotion::AnchoredPosition(object, {100, 0}, {.duration = 1}));
  EXPECT_EQ(IdleAfterAFrame(), 0);
  // The first frame plus 61 more of 1/60 s pass the tween's one second with a little to spare.
  for (int i = 0; i < 61; ++i) ctx.RunFrame(1 / 60.f);
  EXPECT_TRUE(std::isinf(ctx.IdleSeconds())) << "a finished tween lets it sleep";

  ctx.MainThread().Post([] {});
  // Posted work counts before any frame has run; the next frame carries it out, and the loop may
  // sleep again.
  EXPECT_EQ(ctx.IdleSeconds(), 0);
  EXPECT_TRUE(std::isinf(IdleAfterAFrame()));

  RoutineId id = ctx.Routines().Start(object, EveryFrame());
  EXPECT_EQ(IdleAfterAFrame(), 0);
  // The routine never ends by itself, so it has to be stopped before the next check.
  ctx.Routines().Stop(id);
  EXPECT_TRUE(std::isinf(IdleAfterAFrame()));

  ctx.CreateObject("Looping", &ctx.SceneRoot()).AddComponent<Animator>(OneClip(true));
  EXPECT_EQ(IdleAfterAFrame(), 0);
}

TEST_F(ContextIdleTest, AnimationThatHasEndedRests) {
  object.AddComponent<Animator>(OneClip(false));
  EXPECT_EQ(IdleAfterAFrame(), 0);
  // The clip takes 30 frames of 1/60 s; 31 allow for rounding.
  for (int i = 0; i < 31; ++i) ctx.RunFrame(1 / 60.f);
  EXPECT_TRUE(std::isinf(ctx.IdleSeconds()));
}

TEST_F(ContextIdleTest, TimedWaitsBoundTheSleepInRealSeconds) {
  ctx.Routines().Start(object, AfterSeconds(2));
  auto& doomed = ctx.CreateObject("Doomed", &ctx.SceneRoot());
  ctx.Destroy(&doomed, 3);
  // After one frame the routine has 2 - 1/60 s left and the destroy 3 - 1/60 s, so the routine
  // sets the limit.
  EXPECT_NEAR(IdleAfterAFrame(), 2 - 1 / 60.0, 1e-4) << "the soonest of them";
  ctx.GetTime().timeScale = 0.5f;
  // 1.983 game seconds take 3.967 real ones at half speed.
  EXPECT_NEAR(ctx.IdleSeconds(), 2 * (2 - 1 / 60.0), 1e-4) << "game time runs at half speed";
  ctx.GetTime().timeScale = 0;
  EXPECT_TRUE(std::isinf(ctx.IdleSeconds())) << "paused game time never reaches them";
  ctx.GetTime().timeScale = 1;
  ctx.RunFrame(2);
  // The destroy had 3 s; 1/60 and then 2 of them have passed, which leaves about 0.983 s.
  EXPECT_NEAR(ctx.IdleSeconds(), 1 - 1 / 60.0, 1e-4) << "the routine is done; the destroy is left";
}

TEST_F(ContextIdleTest, AnUpdateDueOnTheClockBoundsTheSleepWhateverTheTimeScale) {
  auto& refresh = object.AddComponent<RefreshesOnTheClock>();
  // `dueIn` is a fixed answer that does not count down, so exactly 5 comes back after the frame.
  EXPECT_DOUBLE_EQ(IdleAfterAFrame(), 5);
  ctx.GetTime().timeScale = 0;
  EXPECT_DOUBLE_EQ(ctx.IdleSeconds(), 5) << "real seconds, not game seconds";
  ctx.GetTime().timeScale = 1;
  // Started after the last frame, so its full 2 s are still ahead, and that is sooner than 5.
  ctx.Routines().Start(object, AfterSeconds(2));
  EXPECT_NEAR(ctx.IdleSeconds(), 2, 1e-4) << "the sooner of the two";
  refresh.dueIn = 0;
  EXPECT_EQ(ctx.IdleSeconds(), 0) << "due now";
}
