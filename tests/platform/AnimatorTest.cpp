/*
 * Drives small state machines frame by frame and checks which state they are in, what they write
 * to the rect's animation overlay and which behaviour callbacks they raise. Triggers and integers
 * set on an animator are read on the next frame, which may change the state. A state entered on a
 * frame shows its clip at time 0, and time is added from the following frame on, so a half-second
 * clip ends on the third frame of 0.25 s. Later tests restart or destroy the animator from inside
 * its own callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {

constexpr float kNear = 1e-4f;
using Calls = std::vector<std::string>;

// Writes "name:event" for each callback. Recorders share the fixture's log by reference, so the
// order between states and between behaviours of one state can be compared in one list.
struct Recorder : StateBehaviour {
  Recorder(Calls& log, std::string name) : log(log), name(std::move(name)) {}
  void OnStateEnter(Animator&) override { log.push_back(name + ":enter"); }
  void OnStateUpdate(Animator&) override { log.push_back(name + ":update"); }
  void OnStateExit(Animator&) override { log.push_back(name + ":exit"); }
  Calls& log;
  std::string name;
};

// A brick-like machine: Idle, a half-second Land that returns to Idle, a looping Blink.
std::shared_ptr<AnimatorController> BrickController() {
  // The clip values are chosen for frames of 0.25 s: halfway through Land the scale is 1.5, alpha
  // 0.5 and the x offset 50.
  auto controller = std::make_shared<AnimatorController>();
  AnimationClip land(0.5f);
  land.AnimateScale({{0, 1}, {0.25f, 1.5f}, {0.5f, 1}})
      .Animate(AnimationChannel::Alpha, {{0, 0}, {0.5f, 1}})
      .Animate(AnimationChannel::OffsetX, {{0, 0}, {0.5f, 100}});
  AnimationClip blink(1, true);
  blink.Animate(AnimationChannel::Alpha, {{0, 1}, {0.5f, 0}, {1, 1}});
  // The first state added is the one the machine starts in. Idle has no clip, so it animates
  // nothing.
  controller->AddState({.name = "Idle"})
      .AddState({.name = "Land", .clip = land})
      .AddState({.name = "Blink", .clip = blink})
      .AddTransition({.to = "Land", .when = AnimatorCondition::Trigger("Land")})
      .AddTransition({.to = "Blink", .when = AnimatorCondition::Trigger("Blink")})
      .AddTransition({.from = "Land", .to = "Idle", .when = AnimatorCondition::ClipEnd()});
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // A quarter of a second is exact in binary, so summed frame times hit clip ends without rounding
  // error.
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) ctx.RunFrame(seconds);
  }
  // The controller is shared and const; the current state and the parameters belong to the
  // animator made here.
  Animator& Add(std::shared_ptr<const AnimatorController> controller) {
    return ctx.CreateObject("Brick", &ctx.SceneRoot()).AddComponent<Animator>(std::move(controller));
  }

  Calls log;  // outlives the context, whose teardown may still reach behaviours
  Context ctx;
};

}  // namespace

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "A", .clip = AnimationClip(0.5f)})
      .AddState({.name = "B"})
      .AddState({.name = "C"})
      .AddTransition({.from = "A", .to = "B", .when = AnimatorCondition::ClipEnd()})
      .AddTransition({.from = "B", .to = "C", .when = AnimatorCondition::Trigger("Go")})
      .AddTransition({.from = "C", .to = "A", .when = AnimatorCondition::Trigger("Go")});
  Animator& animator = Add(controller);
  EXPECT_EQ(animator.CurrentStateName(), "A");
  animator.SetTrigger("Go");
  // Frame 1 shows A at 0 s and frame 2 at 0.25 s; the clip ends on frame 3. "Go" has no transition
  // out of A, so it stays set meanwhile.
  Frames(2);
  EXPECT_EQ(animator.CurrentStateName(), "A");
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "B");
  // "Go" was already waiting when B was entered, yet C comes a frame later: the tick that entered
  // B did not go on to C.
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "C");
  // C would leave for A on the same trigger, so staying here shows that one SetTrigger pays for
  // one transition.
  Frames(3);
  EXPECT_EQ(animator.CurrentStateName(), "C");  // used up on the way in

  // A trigger withdrawn before the next frame has no effect.
  animator.SetTrigger("Go");
  animator.ResetTrigger("Go");
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "C");
}

TEST_F(AnimatorTest, IntegerConditionsPickTheirState) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Spin"})
      .AddState({.name = "Equal"})
      .AddState({.name = "Greater"})
      .AddState({.name = "Less"})
      .AddTransition({.from = "Spin", .to = "Equal", .when = AnimatorCondition::IntEquals("Stop", 3)})
      .AddTransition({.from = "Spin", .to = "Greater", .when = AnimatorCondition::IntGreater("Stop", 5)})
      .AddTransition({.from = "Spin", .to = "Less", .when = AnimatorCondition::IntLess("Stop", 0)});
  struct Case {
    int value;
    const char* expected;
  };
  // 1 matches no condition, and 5 shows that IntGreater is strict: 5 > 5 does not hold, so the
  // machine stays in Spin.
  for (const Case& c : {Case{3, "Equal"}, Case{7, "Greater"}, Case{-1, "Less"}, Case{1, "Spin"}, Case{5, "Spin"}}) {
    SCOPED_TRACE(c.value);
    // A new animator for each case over the same controller; it reads 0 although an earlier
    // animator has set the integer.
    Animator& animator = Add(controller);
    EXPECT_EQ(animator.GetInteger("Stop"), 0);
    animator.SetInteger("Stop", c.value);
    EXPECT_EQ(animator.GetInteger("Stop"), c.value);
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), c.expected);
  }
}

TEST_F(AnimatorTest, EndOfClipLeadsBackToIdle) {
  Animator& animator = Add(BrickController());
  animator.SetTrigger("Land");
  // Land is entered at 0 s and then stands at 0.25 s; the third frame reaches 0.5 s, the end of
  // the clip, and goes back to Idle.
  Frames(2);
  EXPECT_EQ(animator.CurrentStateName(), "Land");
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, OverlayFollowsTheClipAndNeutralisesOtherChannels) {
  Animator& animator = Add(BrickController());
  // A reference, so the checks below read what the animator wrote last.
  auto& overlay = animator.Rect().animation;
  overlay.rotation = 30;  // left over from elsewhere: Land does not animate it
  overlay.offset.y = 5;
  animator.SetTrigger("Land");
  Frames(1);
  EXPECT_NEAR(overlay.alpha, 0, kNear);  // entered this tick: its first frame
  // Now 0.25 s into Land: the scale is on its middle key, the others are halfway. The y offset and
  // rotation have no curve in Land, so the values left there are replaced by the neutral 0.
  Frames(1);
  EXPECT_NEAR(overlay.scale.x, 1.5f, kNear);
  EXPECT_NEAR(overlay.scale.y, 1.5f, kNear);
  EXPECT_NEAR(overlay.alpha, 0.5f, kNear);
  EXPECT_NEAR(overlay.offset.x, 50, kNear);
  EXPECT_EQ(overlay.offset.y, 0);
  EXPECT_EQ(overlay.rotation, 0);
  Frames(1);  // back in Idle, which animates nothing
  EXPECT_EQ(overlay.scale, (Vec2{1, 1}));
  EXPECT_EQ(overlay.alpha, 1);
  EXPECT_EQ(overlay.offset, (Vec2{0, 0}));
}

TEST_F(AnimatorTest, WhileTimeStandsStillOnlyAnUnscaledAnimatorMoves) {
  Animator& scaled = Add(BrickController());
  Animator& unscaled = Add(BrickController());
  unscaled.unscaledTime = true;
  ctx.GetTime().timeScale = 0;
  // Both are in Land after the first frame, because a trigger works even when no time passes.
  for (Animator* animator : {&scaled, &unscaled}) animator->SetTrigger("Land");
  Frames(2);
  // Alpha 0 is Land's first frame (Idle would give 1), so the scaled animator changed state and
  // then stood still. The unscaled one moved on by 0.25 s, to alpha 0.5.
  EXPECT_NEAR(scaled.Rect().animation.alpha, 0, kNear);
  EXPECT_NEAR(unscaled.Rect().animation.alpha, 0.5f, kNear);
  EXPECT_TRUE(scaled.AtRest(false)) << "paused, it costs no drawing";
  EXPECT_FALSE(unscaled.AtRest(false));
}

TEST_F(AnimatorTest, LoopingClipWrapsAround) {
  Animator& animator = Add(BrickController());
  animator.SetTrigger("Blink");
  // Enters Blink at 0 s, so the five frames after it count in full.
  Frames(1);
  Frames(5);  // 1.25 s into a one-second loop
  // 1.25 s wraps to 0.25 s, halfway from alpha 1 to the key with alpha 0 at 0.5 s.
  EXPECT_NEAR(animator.Rect().animation.alpha, 0.5f, kNear);
  EXPECT_EQ(animator.CurrentStateName(), "Blink");
}

TEST_F(AnimatorTest, BehavioursHearEnterUpdateAndExitInOrder) {
  auto controller = std::make_shared<AnimatorController>();
  AnimationClip land(0.5f);
  controller->AddState({.name = "Idle", .behaviours = {std::make_shared<Recorder>(log, "idle")}})
      .AddState({.name = "Land", .clip = land, .behaviours = {std::make_shared<Recorder>(log, "land")}})
      .AddTransition({.to = "Land", .when = AnimatorCondition::Trigger("Land")})
      .AddTransition({.from = "Land", .to = "Idle", .when = AnimatorCondition::ClipEnd()});
  Animator& animator = Add(controller);
  Frames(1);
  EXPECT_EQ(log, (Calls{"idle:enter", "idle:update"}));
  log.clear();
  animator.SetTrigger("Land");
  Frames(3);
  // By frame: idle:exit, land:enter, land:update; then land:update; then land:exit, idle:enter,
  // idle:update. The state being left gets no update on that frame, and the new one is updated on
  // the frame that enters it.
  EXPECT_EQ(log, (Calls{"idle:exit", "land:enter", "land:update", "land:update", "land:exit", "idle:enter",
                      "idle:update"}));
}

TEST_F(AnimatorTest, ShowingAgainRestartsFromTheDefaultState) {
  auto controller = BrickController();
  Animator& animator = Add(controller);
  animator.SetTrigger("Blink");
  animator.SetInteger("Stop", 4);
  Frames(2);
  ASSERT_EQ(animator.CurrentStateName(), "Blink");
  animator.Owner().SetActive(false);
  float alphaWhileHidden = animator.Rect().animation.alpha;
  Frames(2);
  EXPECT_EQ(animator.Rect().animation.alpha, alphaWhileHidden);  // not ticked while hidden
  animator.Owner().SetActive(true);
  // The reset happens on showing, before any frame runs, and clears the integers as well as the
  // state.
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(animator.GetInteger("Stop"), 0);
  Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(animator.Rect().animation.alpha, 1);
}

namespace {

// Hides and shows its object while the state is being left, as a screen that restarts its
// own animation from a state behaviour would.
struct Restarter : StateBehaviour {
  // Showing the object again puts the machine back in its first state while the transition that
  // called this is still under way.
  void OnStateExit(Animator& animator) override {
    animator.Owner().SetActive(false);
    animator.Owner().SetActive(true);
  }
};

}  // namespace

TEST_F(AnimatorTest, RestartFromAnExitCallbackAbandonsTheTransition) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Spin", .behaviours = {std::make_shared<Recorder>(log, "spin")}})
      .AddState({.name = "Rest", .behaviours = {std::make_shared<Restarter>()}})
      .AddState({.name = "Done", .behaviours = {std::make_shared<Recorder>(log, "done")}})
      .AddTransition({.from = "Spin", .to = "Rest", .when = AnimatorCondition::IntEquals("Stop", 1)})
      .AddTransition({.from = "Rest", .to = "Done", .when = AnimatorCondition::ClipEnd()});
  Animator& animator = Add(controller);
  animator.SetInteger("Stop", 1);
  // Rest has no clip, so its clip end holds on the frame after it was entered.
  Frames(2);  // Spin -> Rest, then Rest ends and restarts the machine instead of entering Done
  EXPECT_EQ(animator.CurrentStateName(), "Spin");
  log.clear();
  Frames(2);
  // No "done:enter" appears, so the transition that was under way did not finish after the
  // restart. Spin is entered afresh on the next frame and, with the integer back at 0, is not left
  // again.
  EXPECT_EQ(log, (Calls{"spin:enter", "spin:update", "spin:update"}));  // "Stop" was forgotten
}

namespace {

// Destroys the animator's object from the one callback named by `when`, and does nothing in the
// others.
struct Destroyer : StateBehaviour {
  explicit Destroyer(std::string when) : when(std::move(when)) {}
  void Kill(Animator& animator, const char* now) {
    if (when == now) animator.Ctx().Destroy(&animator.Owner());
  }
  void OnStateEnter(Animator& animator) override { Kill(animator, "enter"); }
  void OnStateUpdate(Animator& animator) override { Kill(animator, "update"); }
  void OnStateExit(Animator& animator) override { Kill(animator, "exit"); }
  std::string when;
};

}  // namespace

TEST_F(AnimatorTest, BehaviourMayDestroyTheAnimatorsObject) {
  struct Case {
    const char* when;
    Calls expected;
  };
  // The Destroyer stands before the "after" recorder in the same state, so the log shows whether
  // later behaviours are still called. On "exit", neither after:exit nor land:enter may follow.
  const Case cases[] = {
      {"enter", {}},
      {"update", {"after:enter"}},
      {"exit", {"after:enter", "after:update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    log.clear();
    auto controller = std::make_shared<AnimatorController>();
    controller
        ->AddState({.name = "Idle",
                    .behaviours = {std::make_shared<Destroyer>(c.when), std::make_shared<Recorder>(log, "after")}})
        .AddState({.name = "Land", .behaviours = {std::make_shared<Recorder>(log, "land")}})
        .AddTransition({.to = "Land", .when = AnimatorCondition::Trigger("Land")});
    Animator& animator = Add(controller);
    // Watches the object without relying on `animator`, which must not be touched once the object
    // is gone.
    Ref<GameObject> object(animator.Owner());
    Frames(1);
    // In the "enter" and "update" cases the first frame has already destroyed the object; only the
    // "exit" case still needs the trigger to leave Idle.
    if (object) animator.SetTrigger("Land");
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(AnimatorTest, MachineWithoutStatesStaysStill) {
  // Covers both a null controller and one to which no state was added.
  for (auto controller : {std::shared_ptr<const AnimatorController>(), std::make_shared<const AnimatorController>()}) {
    Animator& animator = Add(controller);
    animator.Rect().animation.alpha = 0.5f;
    animator.SetTrigger("Land");
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "");
    // A state without a clip would have reset alpha to 1; with no state at all the overlay is left
    // as it was.
    EXPECT_EQ(animator.Rect().animation.alpha, 0.5f);
  }
}
