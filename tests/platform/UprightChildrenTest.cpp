#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Animator.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UprightChildren.h"

using namespace platform;

namespace {

float DrawnRotation(GameObject& object) { return object.Rect().VisualToWorld().RotationDegrees(); }

}  // namespace

// A disc that turns a full turn a second, with a slot laid along it at 30°: the slot's tagged
// part stands upright in every drawn frame, the very tick the disc turns; the untagged one
// turns with the disc.
TEST(UprightChildren, TaggedPartsStandUprightInTheFrameTheirParentTurns) {
  Context ctx;
  auto upright = std::make_shared<UprightChildren>();
  AnimationClip turn(1, true);
  turn.Animate(AnimationChannel::Rotation, AnimationCurve{{0, 0}, {1, -360}});
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState({.name = "Turn", .clip = turn, .behaviours = {upright}});
  auto& disc = ctx.CreateObject("Disc", &ctx.SceneRoot());
  auto& slot = ctx.CreateObject("Slot", &disc);
  slot.Rect().rotation = 30;
  auto& label = ctx.CreateObject("Label", &slot);
  label.SetTag(UprightChildren::kTag);
  auto& spoke = ctx.CreateObject("Spoke", &slot);
  disc.AddComponent<Animator>(controller);
  int turned = 0;
  for (int frame = 0; frame < 20; ++frame) {
    ctx.RunFrame(0.07f);
    SCOPED_TRACE(frame);
    const float discAngle = disc.Rect().animation.rotation;
    turned += discAngle != 0;
    EXPECT_NEAR(DrawnRotation(label), 0, 0.01f);
    EXPECT_NEAR(std::remainder(DrawnRotation(spoke) - (discAngle + 30), 360.0f), 0, 0.01f);
  }
  EXPECT_GT(turned, 15) << "the disc did turn";
}
