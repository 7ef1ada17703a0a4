/*
 * Runs small coroutines through the context's routine scheduler and checks in which frame each one
 * resumes. Starting a routine runs it up to its first wait; after that it moves on as the tests
 * run frames, with results written through references to the test's own variables. The later tests
 * end a routine from outside, through its owner or its id, or start one from within a frame.
 */
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

using namespace platform;

namespace {

// The coroutine keeps the reference, not a copy, so the counter must outlive the last resume.
Routine ThreeSteps(int& steps) {
  ++steps;
  co_await NextFrame{};
  ++steps;
  co_await NextFrame{};
  ++steps;
}

Routine AfterSeconds(float seconds, bool& done) {
  co_await WaitSeconds{seconds};
  done = true;
}

Routine WhenTrue(const bool& condition, int& resumed) {
  co_await WaitUntil{[&] { return condition; }};
  ++resumed;
  // A condition that already holds does not suspend at all.
  co_await WaitUntil{[] { return true; }};
  ++resumed;
}

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) ctx.RunFrame(seconds);
  }

  Context ctx;
  // Built from ctx, so it has to be declared after it.
  GameObject& owner = ctx.CreateObject("Owner", &ctx.SceneRoot());
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachNextFrameWaitsOneFrame) {
  int steps = 0;
  RoutineId id = ctx.Routines().Start(owner, ThreeSteps(steps));
  EXPECT_NE(id, 0u);
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
  Frames(1);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ctx.Routines().Running(), 0);
}

TEST_F(RoutineTest, WaitSecondsFollowsGameTimeAndHaltsAtTimeScaleZero) {
  bool done = false;
  ctx.Routines().Start(owner, AfterSeconds(1.0f, done));
  Frames(3);
  EXPECT_FALSE(done);
  // Three quarters of the second have passed. The 20 halted frames add nothing, and one more
  // quarter completes it.
  ctx.GetTime().timeScale = 0;
  Frames(20);
  EXPECT_FALSE(done);
  ctx.GetTime().timeScale = 1;
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ZeroSecondWaitResumesOnTheNextFrame) {
  bool done = false;
  ctx.Routines().Start(owner, AfterSeconds(0, done));
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilPollsEveryFrame) {
  bool condition = false;
  int resumed = 0;
  ctx.Routines().Start(owner, WhenTrue(condition, resumed));
  Frames(5);
  EXPECT_EQ(resumed, 0);
  condition = true;
  Frames(1);
  // One frame moves past both waits, since the second condition holds already.
  EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, RoutineOfDestroyedOwnerIsNeverResumed) {
  int steps = 0;
  ctx.Routines().Start(owner, ThreeSteps(steps));
  ctx.Destroy(&owner);
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(ctx.Routines().Running(), 0);
}

TEST_F(RoutineTest, StoppedRoutineIsNeverResumed) {
  int steps = 0;
  RoutineId id = ctx.Routines().Start(owner, ThreeSteps(steps));
  ctx.Routines().Stop(id);
  Frames(3);
  EXPECT_EQ(steps, 1);
}

// Started from inside a frame (here: an Update), a routine's waits still count from the next
// frame on; it must not resume in the routine phase of the frame that started it.
TEST_F(RoutineTest, RoutineStartedDuringAFrameWaitsForTheNextOne) {
  struct Starter : Component {
    int steps = 0;
    bool zeroWaitDone = false;
    bool started = false;
    void Update() override {
      // Without this guard the second frame would start two more routines and steps would reach 3,
      // not 2.
      if (started) return;
      started = true;
      Ctx().Routines().Start(*this, ThreeSteps(steps));
      Ctx().Routines().Start(*this, AfterSeconds(0, zeroWaitDone));
    }
  };
  auto& starter = owner.AddComponent<Starter>();
  Frames(1);
  EXPECT_EQ(starter.steps, 1);
  EXPECT_FALSE(starter.zeroWaitDone);
  Frames(1);
  EXPECT_EQ(starter.steps, 2);
  EXPECT_TRUE(starter.zeroWaitDone);
}
