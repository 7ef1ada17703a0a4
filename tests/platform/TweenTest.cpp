/*
 * Drives tweens and tween sequences through the scheduler by running frames of a chosen length,
 * and checks positions, callbacks and what is still running. A motion takes its start value when
 * it first ticks, runs by game time and lands exactly on its target; a looping sequence hands the
 * time left over from one pass to the next. The later tests end tweens from outside, by killing
 * them or destroying their target, and from inside callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

using namespace platform;

namespace {

constexpr float kNear = 1e-3f;

class TweenTest : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, so four frames add up to exactly one second.
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) ctx.RunFrame(seconds);
  }
  float X() const { return box.Rect().anchoredPosition.x; }

  Context ctx;
  // This reference and the two below come from ctx, so it has to be declared first.
  TweenScheduler& tweens = ctx.Tweens();
  GameObject& box = ctx.CreateObject("Box", &ctx.SceneRoot());
  GameObject& other = ctx.CreateObject("Other", &ctx.SceneRoot());
};

// A constant rate lets the tests work out values in mid motion by proportion.
TweenSettings Linear(float duration) { return {.duration = duration, .ease = Ease::Linear}; }

}  // namespace

TEST_F(TweenTest, EndsExactlyOnTargetBeforeItsCallback) {
  box.Rect().anchoredPosition = {0.3f, 0.7f};
  const Vec2 target{-7.9f, 0.1f};  // pairs where start + (target - start) * 1 misses by rounding
  Vec2 seenByCallback{};
  int calls = 0;
  TweenId id = tweens.Start(TweenMotion::AnchoredPosition(box, target, {.duration = 0.3f, .onComplete = [&] {
                                                                        seenByCallback = box.Rect().anchoredPosition;
                                                                        ++calls;
                                                                      }}));
  // Four frames make 0.28 s, short of the 0.3; the fifth reaches 0.35 and has to clamp to the
  // target.
  Frames(4, 0.07f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(tweens.IsRunning(id));
  EXPECT_NE(box.Rect().anchoredPosition, target);
  Frames(1, 0.07f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenByCallback, target);
  EXPECT_FALSE(tweens.IsRunning(id));
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EasesShapeTheProgress) {
  struct Case {
    Ease ease;
    // Progress after a quarter of the duration: t * t = 0.0625 for InQuad, 1 - 0.75 * 0.75 =
    // 0.4375 for OutQuad, 2 * t * t = 0.125 for InOutQuad and 1 - 0.75^3 = 0.578125 for OutCubic.
    float atQuarter;
  };
  for (const Case& c : {Case{Ease::Linear, 0.25f}, Case{Ease::InQuad, 0.0625f}, Case{Ease::OutQuad, 0.4375f},
                        Case{Ease::InOutQuad, 0.125f}, Case{Ease::OutCubic, 0.578125f}}) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    box.Rect().anchoredPosition = {0, 0};
    tweens.Start(TweenMotion::AnchoredPosition(box, {100, 0}, {.duration = 1, .ease = c.ease}));
    Frames(1);
    EXPECT_NEAR(X(), 100 * c.atQuarter, kNear);
    // A tween still running would go on moving the box during the next case.
    tweens.KillAllOf(box);
  }
}

TEST_F(TweenTest, StartValueIsTakenOnTheFirstTick) {
  tweens.Start(TweenMotion::AnchoredPosition(box, {100, 0}, Linear(1)));
  box.Rect().anchoredPosition = {50, 0};
  Frames(2);
  // From 50, half the way to 100 is 75; a start value of 0 read by Start would give 50.
  EXPECT_NEAR(X(), 75, kNear);
}

TEST_F(TweenTest, EveryPropertyReachesItsTarget) {
  auto& parent = ctx.CreateObject("Parent", &ctx.SceneRoot());
  // The offset and scale make world and anchored coordinates differ, so the world case cannot pass
  // by writing the target to the wrong one.
  parent.Rect().anchoredPosition = {200, 100};
  parent.Rect().scale = {2, 2};
  auto& child = ctx.CreateObject("Child", &parent);
  child.Rect().anchoredPosition = {5, 5};
  child.Rect().rotation = 10;
  struct Case {
    const char* name;
    TweenMotion tween;
    std::function<Vec2()> read;
    Vec2 expected;
  };
  RectTransform& rect = child.Rect();
  // The order matters, since the cases share one child: the relative move adds {10, 0} to the {10,
  // 20} that the first case left.
  std::vector<Case> cases{
      {"anchored", TweenMotion::AnchoredPosition(child, {10, 20}), [&] { return rect.anchoredPosition; }, {10, 20}},
      {"relative", TweenMotion::AnchoredPosition(child, {10, 0}, {.relative = true}), [&] { return rect.anchoredPosition; },
       {20, 20}},
      {"world", TweenMotion::WorldPosition(child, {700, 900}), [&] { return rect.WorldPosition(); }, {700, 900}},
      {"rotation", TweenMotion::Rotation(child, 45), [&] { return Vec2{rect.rotation, 0}; }, {45, 0}},
      {"scale", TweenMotion::Scale(child, {2, 3}), [&] { return rect.scale; }, {2, 3}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    tweens.Start(std::move(c.tween));
    Frames(2);
    EXPECT_NEAR(c.read().x, c.expected.x, kNear);
    EXPECT_NEAR(c.read().y, c.expected.y, kNear);
  }
  EXPECT_EQ(tweens.Running(), 0);
}

TEST_F(TweenTest, RotationTurnsPast360WithoutWrapping) {
  tweens.Start(TweenMotion::Rotation(box, 720, Linear(1)));
  Frames(2);
  EXPECT_NEAR(box.Rect().rotation, 360, kNear);
  Frames(2);
  EXPECT_EQ(box.Rect().rotation, 720);
}

TEST_F(TweenTest, LoopsCarryTheirOvershootAndEndOnTheRightSide) {
  struct Case {
    LoopMode mode;
    int loops;
    int frames;
    float seconds;
    float expectedX;
    bool running;
  };
  // Four frames of 0.3 s make 1.2 loops: Restart is 20 into its second pass, Yoyo is on its way
  // back at 80. One tick of 3.25 s lands in the fourth pass, at 25 or, going back, 75. Finished
  // Yoyo runs stop at 0 after an even number of passes and at 100 after an odd one.
  const Case cases[] = {
      {LoopMode::Restart, kLoopForever, 4, 0.3f, 20, true},
      {LoopMode::Yoyo, kLoopForever, 4, 0.3f, 80, true},
      {LoopMode::Restart, kLoopForever, 1, 3.25f, 25, true},  // several loops in one tick
      {LoopMode::Yoyo, kLoopForever, 1, 3.25f, 75, true},
      {LoopMode::Restart, 2, 4, 0.3f, 20, true},
      {LoopMode::Restart, 2, 7, 0.3f, 100, false},
      {LoopMode::Yoyo, 2, 7, 0.3f, 0, false},
      {LoopMode::Yoyo, 3, 1, 10.0f, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " yoyo " << (c.mode == LoopMode::Yoyo) << " frames "
                                    << c.frames << " x " << c.seconds);
    box.Rect().anchoredPosition = {0, 0};
    int calls = 0;
    TweenId id = tweens.Start(TweenMotion::AnchoredPosition(
        box, {100, 0},
        {.duration = 1, .ease = Ease::Linear, .loops = c.loops, .loopMode = c.mode, .onComplete = [&] { ++calls; }}));
    Frames(c.frames, c.seconds);
    EXPECT_EQ(tweens.IsRunning(id), c.running);
    EXPECT_EQ(calls, c.running ? 0 : 1);
    if (c.running)
      EXPECT_NEAR(X(), c.expectedX, kNear);
    else
      EXPECT_EQ(X(), c.expectedX);
    tweens.Kill(id);
  }
}

TEST_F(TweenTest, SequencePlaysStepsInOrderEachStartingWhenItBegins) {
  std::vector<std::string> log;
  TweenSequence sequence;
  sequence.Then(TweenMotion::AnchoredPosition(box, {100, 0}, {.duration = 0.5f, .onComplete = [&] { log.push_back("box"); }}))
      .Wait(0.75f)
      .Call([&] {
        log.push_back("call");
        // Moves the object just before its step: starting from 10 it is at 15 halfway, whereas a
        // start value read earlier, 0, would give 10.
        other.Rect().anchoredPosition = {10, 0};
      })
      .Then(TweenMotion::AnchoredPosition(other, {20, 0},
                                        {.duration = 1, .ease = Ease::Linear, .onComplete = [&] { log.push_back("other"); }}));
  sequence.onComplete = [&] { log.push_back("sequence"); };
  TweenId id = tweens.Start(std::move(sequence));

  // Timeline in seconds: box ends at 0.5, the wait at 1.25 with the call right after it, and other
  // at 2.25. The checks fall at 0.5, 1.0, 1.25, 1.75 and 2.25.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"box"}));
  EXPECT_EQ(X(), 100);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"box"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"box", "call"}));
  Frames(2);
  EXPECT_NEAR(other.Rect().anchoredPosition.x, 15, kNear);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"box", "call", "other", "sequence"}));
  EXPECT_EQ(other.Rect().anchoredPosition.x, 20);
  EXPECT_FALSE(tweens.IsRunning(id));
}

TEST_F(TweenTest, EndlessSequenceRewindsEachPassAndCarriesOvershoot) {
  int passes = 0;
  TweenSequence spin;
  spin.Then(TweenMotion::Rotation(box, 360, Linear(1))).Call([&] { ++passes; });
  spin.loops = kLoopForever;
  TweenId id = tweens.Start(std::move(spin));
  Frames(4, 0.3f);
  // After 1.2 s the second pass is 0.2 in, and 0.2 * 360 = 72. It starts from 0 again; from the
  // reached 360 there would be nothing left to turn. The later check is at 3.3 s: 0.3 * 360 = 108.
  EXPECT_EQ(passes, 1);
  EXPECT_NEAR(box.Rect().rotation, 72, kNear);
  Frames(7, 0.3f);
  EXPECT_EQ(passes, 3);
  EXPECT_NEAR(box.Rect().rotation, 108, kNear);
  EXPECT_TRUE(tweens.IsRunning(id));
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  int calls = 0;
  auto count = [&] { ++calls; };
  TweenId single = tweens.Start(TweenMotion::AnchoredPosition(box, {100, 0}, {.duration = 1, .onComplete = count}));
  TweenSequence sequence;
  sequence.Then(TweenMotion::AnchoredPosition(other, {50, 0}, {.duration = 0.25f, .onComplete = count}))
      .Then(TweenMotion::AnchoredPosition(box, {0, 50}, {.duration = 1, .onComplete = count}))
      .Call(count);
  sequence.onComplete = count;
  TweenId chain = tweens.Start(std::move(sequence));
  auto& doomed = ctx.CreateObject("Doomed", &ctx.SceneRoot());
  // Its target is destroyed before the first frame, so this one ends without having ticked.
  TweenId unstarted = tweens.Start(TweenMotion::Scale(doomed, {2, 2}, {.onComplete = count}));
  ctx.Destroy(&doomed);

  Frames(2);
  EXPECT_EQ(calls, 1);  // the step on `other` finished before `box` went
  ctx.Destroy(&box);
  // 2.5 s is longer than either motion had left, so a callback that still fired would be counted.
  Frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tweens.IsRunning(single));
  EXPECT_FALSE(tweens.IsRunning(chain));
  EXPECT_FALSE(tweens.IsRunning(unstarted));
  EXPECT_EQ(tweens.Running(), 0);
}

TEST_F(TweenTest, TimeScaleZeroHaltsTweens) {
  TweenId id = tweens.Start(TweenMotion::AnchoredPosition(box, {100, 0}, Linear(1)));
  Frames(2);
  ctx.GetTime().timeScale = 0;
  Frames(10);
  EXPECT_NEAR(X(), 50, kNear);
  EXPECT_TRUE(tweens.IsRunning(id));
  ctx.GetTime().timeScale = 1;
  Frames(2);
  EXPECT_EQ(X(), 100);
  EXPECT_FALSE(tweens.IsRunning(id));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    box.Rect().anchoredPosition = {0, 0};
    int calls = 0;
    TweenId id = tweens.Start(TweenMotion::AnchoredPosition(
        box, {100, 0}, {.duration = 1, .ease = Ease::Linear, .onComplete = [&] { ++calls; }}));
    Frames(1);
    tweens.Kill(id, complete);
    EXPECT_FALSE(tweens.IsRunning(id));
    Frames(4);
    EXPECT_EQ(calls, complete ? 1 : 0);
    EXPECT_NEAR(X(), complete ? 100 : 25, kNear);
  }
}

TEST_F(TweenTest, CompletingASequencePlaysOutItsPassAtOnce) {
  std::vector<std::string> log;
  TweenSequence sequence;
  sequence.Then(TweenMotion::AnchoredPosition(box, {100, 0}, {.duration = 1}))
      .Wait(5)
      .Call([&] { log.push_back("call"); })
      .Then(TweenMotion::Rotation(box, 90, {.onComplete = [&] { log.push_back("rotated"); }}));
  sequence.loops = kLoopForever;
  sequence.onComplete = [&] { log.push_back("done"); };
  TweenId id = tweens.Start(std::move(sequence));
  Frames(1);
  // Completing finishes the current pass without its time: the box jumps to 100, the five-second
  // wait is skipped and the remaining steps run in order. The endless loop count does not begin
  // another pass.
  tweens.Kill(id, true);
  EXPECT_EQ(log, (std::vector<std::string>{"call", "rotated", "done"}));
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(box.Rect().rotation, 90);
}

TEST_F(TweenTest, KillAllOfStopsEveryTweenTouchingTheObject) {
  TweenId own = tweens.Start(TweenMotion::Rotation(box, 90, Linear(1)));
  TweenSequence mixed;
  // Touches box only in its second step, which has not begun; that is enough to end the whole
  // sequence.
  mixed.Then(TweenMotion::Rotation(other, 90, Linear(1))).Then(TweenMotion::Scale(box, {2, 2}));
  TweenId shared = tweens.Start(std::move(mixed));
  TweenId unrelated = tweens.Start(TweenMotion::Scale(other, {2, 2}, Linear(1)));
  tweens.KillAllOf(box);
  EXPECT_FALSE(tweens.IsRunning(own));
  EXPECT_FALSE(tweens.IsRunning(shared));
  EXPECT_TRUE(tweens.IsRunning(unrelated));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  TweenId victim = tweens.Start(TweenMotion::Rotation(other, 90, Linear(1)));
  TweenId chained = 0;
  tweens.Start(TweenMotion::AnchoredPosition(box, {100, 0}, {.duration = 0.25f, .onComplete = [&] {
                                                             tweens.Kill(victim);
                                                             chained = tweens.Start(TweenMotion::AnchoredPosition(
                                                                 box, {100, 100}, Linear(0.5f)));
                                                           }}));
  Frames(1);
  EXPECT_FALSE(tweens.IsRunning(victim));
  EXPECT_TRUE(tweens.IsRunning(chained));
  EXPECT_EQ(box.Rect().anchoredPosition, (Vec2{100, 0}));  // a tween started in the phase waits a frame
  Frames(1);
  EXPECT_NEAR(box.Rect().anchoredPosition.y, 50, kNear);
}

TEST_F(TweenTest, SequenceMayKillOrCompleteItselfFromACallback) {
  std::vector<std::string> log;
  TweenId killed = 0;
  TweenSequence quitter;
  // The id is captured by reference because it is assigned after the callback is made. It has its
  // value by the time the first frame runs the callback.
  quitter.Call([&] { tweens.Kill(killed); }).Call([&] { log.push_back("after kill"); });
  quitter.onComplete = [&] { log.push_back("kill done"); };
  killed = tweens.Start(std::move(quitter));

  TweenId completed = 0;
  TweenSequence hurried;
  hurried.Call([&] { tweens.Kill(completed, true); })
      .Then(TweenMotion::AnchoredPosition(box, {300, 0}, {.duration = 10}))
      .Call([&] { log.push_back("after complete"); });
  hurried.onComplete = [&] { log.push_back("complete done"); };
  completed = tweens.Start(std::move(hurried));

  Frames(1);
  // The killed sequence leaves no entry, neither from its next step nor from its onComplete. The
  // completed one plays its ten-second move at once and reports its end once.
  EXPECT_EQ(log, (std::vector<std::string>{"after complete", "complete done"}));
  EXPECT_EQ(X(), 300);
  EXPECT_EQ(tweens.Running(), 0);
}
