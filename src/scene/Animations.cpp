/*
 * Builds the keyframe clips and state machines that move the scene's elements. The controller
 * factories fill a fresh controller with states and transitions and hand it out as shared and
 * const. Elements that react to play rest in one state until a trigger, while others start playing
 * in their first state. One-shot clips that go back to rest end on the resting pose, so the change
 * of state shows no jump. The parts of a flourish come as bare clips, for a caller to wrap with
 * Flourish.
 */
#include "scene/Animations.h"

#include <string>
#include <vector>

#include "meta/StopSpin.h"
#include "platform/FadeOut.h"
#include "platform/UprightChildren.h"
#include "powers/StopCollectAnim.h"
#include "ui/FlourishEnd.h"

namespace tumblor {

using platform::AnimationChannel;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::AnimatorCondition;
using platform::AnimatorController;

std::shared_ptr<const AnimatorController> Animations::Brick() {
  // The squash widens as it flattens, 1.12 by 0.84 at the start, so the brick seems to keep its
  // bulk.
  AnimationClip land(0.2f);
  land.Animate(AnimationChannel::ScaleX, AnimationCurve{{0, 1.12f}, {0.08f, 1.06f}, {0.2f, 1}})
      .Animate(AnimationChannel::ScaleY, AnimationCurve{{0, 0.84f}, {0.08f, 0.94f}, {0.2f, 1}});
  AnimationClip merge(0.24f);
  merge.AnimateScale(AnimationCurve{{0, 0.8f}, {0.1f, 1.22f}, {0.24f, 1}});
  // This clip repeats and nothing leaves Blink on ClipEnd, so a brick blinks until another trigger
  // comes. kGameOverBeatSeconds counts on one blink lasting 0.8 s; change the two together.
  AnimationClip blink(0.8f, true);
  blink.Animate(AnimationChannel::Alpha, AnimationCurve{{0, 1}, {0.4f, 0.45f}, {0.8f, 1}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Default"})
      .AddState({.name = "Land", .clip = land})
      .AddState({.name = "Merge", .clip = merge})
      .AddState({.name = "Blink", .clip = blink})
      .AddTransition({.to = "Land", .when = AnimatorCondition::Trigger("Land")})
      .AddTransition({.to = "Merge", .when = AnimatorCondition::Trigger("Merge")})
      .AddTransition({.to = "Blink", .when = AnimatorCondition::Trigger("Blink")})
      .AddTransition({.to = "Default", .when = AnimatorCondition::Trigger("Default")})
      .AddTransition({.from = "Land", .to = "Default", .when = AnimatorCondition::ClipEnd()})
      .AddTransition({.from = "Merge", .to = "Default", .when = AnimatorCondition::ClipEnd()});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::Collect() {
  AnimationClip pop(1.6f);
  pop.AnimateScale(AnimationCurve{{0, 0.3f}, {0.18f, 1.08f}, {0.3f, 1}, {1.4f, 1}, {1.6f, 0.9f}})
      .Animate(AnimationChannel::Alpha, AnimationCurve{{0, 0}, {0.15f, 1}, {1.4f, 1}, {1.6f, 0}});
  auto controller = std::make_shared<AnimatorController>();
  // Leaving Show is what closes the pop-up, so Done must exist although it does nothing: without
  // that transition the pop-up would stay open after fading out.
  controller->AddState({.name = "Show", .clip = pop, .behaviours = {std::make_shared<StopCollectAnim>()}})
      .AddState({.name = "Done"})
      .AddTransition({.from = "Show", .to = "Done", .when = AnimatorCondition::ClipEnd()});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::CoinRise() {
  AnimationClip rise(1.5f);
  // No transition leaves Rise; it ends at alpha 0, so the coin stays invisible once the clip is
  // over.
  rise.Animate(AnimationChannel::OffsetY, AnimationCurve{{0, 0}, {1.5f, 160}})
      .AnimateScale(AnimationCurve{{0, 0.4f}, {0.2f, 1.1f}, {0.35f, 1}})
      .Animate(AnimationChannel::Alpha, AnimationCurve{{0, 1}, {1.0f, 1}, {1.5f, 0}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Rise", .clip = rise});
  return controller;
}

// The states run Spin, Turn, then either back to Spin or on through Stop, Rest and Held of one
// segment. `segmentOrder` must hold twelve different values: state names and the StopRotate
// conditions are made from them, while the angles come only from the positions.
std::shared_ptr<const AnimatorController> Animations::Wheel(const std::array<int, 12>& segmentOrder) {
  constexpr float kDegreesPerSecond = 450;
  AnimationClip turn(360 / kDegreesPerSecond);
  turn.Animate(AnimationChannel::Rotation, AnimationCurve{{0, 0}, {turn.Length(), -360}});
  auto controller = std::make_shared<AnimatorController>();
  // The prizes' pictures and amounts read upright on every state, at every angle.
  auto upright = std::make_shared<platform::UprightChildren>();
  // One turn, then a frame at the top of the turn where a stop may begin, so that every stop
  // starts from the angle its curve starts from.
  controller->AddState({.name = "Spin", .clip = turn, .behaviours = {upright}})
      .AddState({.name = "Turn", .behaviours = {upright}})
      .AddTransition({.from = "Spin", .to = "Turn", .when = AnimatorCondition::ClipEnd()});
  auto stopSpin = std::make_shared<StopSpin>();
  for (int position = 0; position < static_cast<int>(segmentOrder.size()); ++position) {
    const std::string segment = std::to_string(segmentOrder[position]);
    // Clockwise, at least one more turn, until the segment is at the top; slowing evenly from
    // the turning speed to rest.
    const float rest = position * 30.0f - 720.0f;
    // Slowing evenly to rest halves the average speed, hence the 2: position 0 turns -720 degrees
    // in 3.2 s, position 11 turns -390 in about 1.73 s, and both start at Spin's 450 degrees a
    // second. Position 3 sits 90 degrees clockwise of the top; its rest of -630 is the same angle
    // as +90, which brings it back up.
    const float length = 2 * -rest / kDegreesPerSecond;
    std::vector<AnimationCurve::Key> keys;
    // Nine keys sample the slowing: halfway in time, three quarters of the angle is done, -540 of
    // -720 at position 0. The last key is exactly `rest`, where the hold clip takes over.
    for (int step = 0; step <= 8; ++step) {
      float u = step / 8.0f;
      keys.push_back({u * length, rest * (1 - (1 - u) * (1 - u))});
    }
    AnimationClip slow(length);
    slow.Animate(AnimationChannel::Rotation, AnimationCurve(keys));
    // A single key keeps the angle for the whole clip. Rest and Held share it, but only Rest
    // carries StopSpin, and no transition leaves Held.
    AnimationClip hold(0.8f);
    hold.Animate(AnimationChannel::Rotation, AnimationCurve{{0, rest}});
    controller->AddState({.name = "Stop" + segment, .clip = slow, .behaviours = {upright}})
        .AddState({.name = "Rest" + segment, .clip = hold, .behaviours = {stopSpin, upright}})
        .AddTransition({.from = "Turn", .to = "Stop" + segment,
                        .when = AnimatorCondition::IntEquals("StopRotate", segmentOrder[position])})
        .AddTransition({.from = "Stop" + segment, .to = "Rest" + segment, .when = AnimatorCondition::ClipEnd()})
        // Held on the prize until the screen turns the wheel again (by showing it anew).
        .AddState({.name = "Held" + segment, .clip = hold, .behaviours = {upright}})
        .AddTransition({.from = "Rest" + segment, .to = "Held" + segment, .when = AnimatorCondition::ClipEnd()});
  }
  // Without this way back the wheel would stand still in Turn until a segment is chosen.
  controller->AddTransition({.from = "Turn", .to = "Spin", .when = AnimatorCondition::ClipEnd()});
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::Pulse() {
  // Two beats of 1.4 s; the clip then holds its last key, the rest size.
  AnimationClip pulse(2.8f);
  // The beats start, meet and end at 1, so they join without a step.
  pulse.AnimateScale(AnimationCurve{{0, 1}, {0.7f, 1.08f}, {1.4f, 1}, {2.1f, 1.08f}, {2.8f, 1}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Pulse", .clip = pulse});
  return controller;
}

namespace {
// Still until the trigger `name`, then `clip` once, and still again.
std::shared_ptr<const AnimatorController> OnTrigger(const std::string& name, const AnimationClip& clip) {
  // `name` is both the state and its trigger, so the caller fires the same word the state is
  // called by.
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Still"})
      .AddState({.name = name, .clip = clip})
      .AddTransition({.to = name, .when = AnimatorCondition::Trigger(name)})
      .AddTransition({.from = name, .to = "Still", .when = AnimatorCondition::ClipEnd()});
  return controller;
}
}  // namespace

std::shared_ptr<const AnimatorController> Animations::Nudge() {
  AnimationClip nudge(0.6f);
  nudge.AnimateScale(AnimationCurve{{0, 1}, {0.12f, 1.18f}, {0.3f, 0.96f}, {0.45f, 1.08f}, {0.6f, 1}})
      .Animate(AnimationChannel::Rotation, AnimationCurve{{0, 0}, {0.1f, 6}, {0.25f, -6}, {0.4f, 3}, {0.6f, 0}});
  return OnTrigger("Nudge", nudge);
}

std::shared_ptr<const AnimatorController> Animations::Pop() {
  AnimationClip pop(0.45f);
  pop.AnimateScale(AnimationCurve{{0, 1}, {0.12f, 1.4f}, {0.3f, 0.95f}, {0.45f, 1}});
  return OnTrigger("Pop", pop);
}

std::shared_ptr<const AnimatorController> Animations::Flourish(const AnimationClip& clip) {
  auto controller = std::make_shared<AnimatorController>();
  // Unlike OnTrigger, there is no resting state before the clip: Play comes first and needs no
  // trigger. FlourishEnd sits in End, reached only when the clip's length has passed.
  controller->AddState({.name = "Play", .clip = clip})
      .AddState({.name = "End", .behaviours = {std::make_shared<FlourishEnd>()}})
      .AddTransition({.from = "Play", .to = "End", .when = AnimatorCondition::ClipEnd()});
  return controller;
}

AnimationClip Animations::CheerClip() {
  // With kCheerSeconds at 2 the leave starts at 1.6 s, and the banner rises by 30 as it fades. The
  // entrance keeps fixed times, so kCheerSeconds must stay above 0.48 for the alpha keys to remain
  // in order.
  constexpr float kLeave = kCheerSeconds - 0.4f;
  AnimationClip banner(kCheerSeconds);
  banner.AnimateScale(AnimationCurve{{0, 0.5f}, {0.14f, 1.12f}, {0.26f, 1}})
      .Animate(AnimationChannel::OffsetY, AnimationCurve{{0, 0}, {kLeave, 0}, {kCheerSeconds, 30}})
      .Animate(AnimationChannel::Alpha, AnimationCurve{{0, 0}, {0.08f, 1}, {kLeave, 1}, {kCheerSeconds, 0}});
  return banner;
}

AnimationClip Animations::GlowClip() {
  AnimationClip glow(kPurchaseSeconds);
  // A halo: it grows past the item, so the item stays readable through its thinning middle.
  glow.AnimateScale(AnimationCurve{{0, 0.95f}, {0.25f, 1.3f}, {kPurchaseSeconds, 1.5f}})
      .Animate(AnimationChannel::Alpha, AnimationCurve{{0, 0}, {0.06f, 0.55f}, {kPurchaseSeconds, 0}});
  return glow;
}

AnimationClip Animations::SparkClip(platform::Vec2 travel) {
  // Four fifths of the way takes the first 0.3 s and the rest the remaining 0.5 s: a travel of 260
  // makes 208, then 52.
  AnimationClip spark(kPurchaseSeconds);
  // Out fast, then drifting: the eased curve of a burst.
  spark.Animate(AnimationChannel::OffsetX, AnimationCurve{{0, 0}, {0.3f, travel.x * 0.8f}, {kPurchaseSeconds, travel.x}})
      .Animate(AnimationChannel::OffsetY, AnimationCurve{{0, 0}, {0.3f, travel.y * 0.8f}, {kPurchaseSeconds, travel.y}})
      .AnimateScale(AnimationCurve{{0, 0.3f}, {0.15f, 1.2f}, {kPurchaseSeconds, 0.6f}})
      .Animate(AnimationChannel::Rotation, AnimationCurve{{0, 0}, {kPurchaseSeconds, 90}})
      .Animate(AnimationChannel::Alpha, AnimationCurve{{0, 1}, {0.45f, 1}, {kPurchaseSeconds, 0}});
  return spark;
}

namespace {
// Shared by the arrival and DialogOut, so that the two stay mirror images.
constexpr float kDialogSeconds = 0.15f;
constexpr float kDialogSmallScale = 0.92f;

std::shared_ptr<const AnimatorController> Arrival(float fromScale) {
  AnimationClip in(kDialogSeconds);
  in.Animate(AnimationChannel::Alpha, AnimationCurve{{0, 0}, {kDialogSeconds, 1}});
  // The veil passes 1 and gets no scale curve at all, so this clip leaves its size alone.
  if (fromScale != 1) in.AnimateScale(AnimationCurve{{0, fromScale}, {kDialogSeconds, 1}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "In", .clip = in});
  return controller;
}
}  // namespace

std::shared_ptr<const AnimatorController> Animations::DialogIn() { return Arrival(kDialogSmallScale); }
std::shared_ptr<const AnimatorController> Animations::VeilIn() { return Arrival(1); }

// Two FadeOuts run side by side for the same time: the screen's takes the alpha down, the card's
// only shrinks it.
void Animations::DialogOut(platform::GameObject& screen, platform::GameObject& card) {
  auto& fade = screen.AddComponent<platform::FadeOut>();
  fade.seconds = kDialogSeconds;
  auto& shrink = card.AddComponent<platform::FadeOut>();
  shrink.seconds = kDialogSeconds;
  shrink.toAlpha = 1;  // the screen's fade already takes the card along
  shrink.toScale = kDialogSmallScale;
}

std::shared_ptr<const AnimatorController> Animations::FieldLayouts() {
  auto controller = std::make_shared<AnimatorController>();
  // Zero-length clips with one key set the scale at once. Big is listed first, as the layout
  // before any trigger.
  for (auto [name, scale] : {std::pair{"Big", 1.0f}, std::pair{"Middle", 0.8f}, std::pair{"Small", 0.55f}}) {
    AnimationClip layout(0);
    layout.AnimateScale(AnimationCurve{{0, scale}});
    controller->AddState({.name = name, .clip = layout})
        .AddTransition({.to = name, .when = AnimatorCondition::Trigger(name)});
  }
  return controller;
}

std::shared_ptr<const AnimatorController> Animations::Flash() {
  // Hidden needs a clip of its own to hold alpha at 0; a state without one would not set the
  // alpha.
  AnimationClip hidden(0);
  hidden.Animate(AnimationChannel::Alpha, AnimationCurve{{0, 0}});
  AnimationClip flash(1.2f);
  flash.Animate(AnimationChannel::Alpha, AnimationCurve{{0, 0}, {0.1f, 1}, {0.9f, 1}, {1.2f, 0}})
      .AnimateScale(AnimationCurve{{0, 0.85f}, {0.12f, 1.05f}, {0.25f, 1}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Hidden", .clip = hidden})
      .AddState({.name = "Play", .clip = flash})
      .AddTransition({.to = "Play", .when = AnimatorCondition::Trigger("Play")})
      .AddTransition({.from = "Play", .to = "Hidden", .when = AnimatorCondition::ClipEnd()});
  return controller;
}

}  // namespace tumblor
