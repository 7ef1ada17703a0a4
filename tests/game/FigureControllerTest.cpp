// Dragging a figure: where it sits while held, how fast it gets there and back, and when it
// reports the drop.
#include <gtest/gtest.h>

#include "game/FigureController.h"
#include "platform/Context.h"
#include "platform/Input.h"

namespace {

using platform::Vec2;
using tumblor::FigureController;

// The parent's corner, anchors and pivot all sit at the origin, so a pointer position and the
// figure's anchored position share the same coordinates and the expected values can be written as
// plain sums.
class FigureControllerTest : public testing::Test {
 protected:
  FigureControllerTest() {
    auto& parent = ctx.CreateObject("Board", &ctx.SceneRoot());
    parent.Rect().SetAnchors({0, 0}, {0, 0});
    parent.Rect().pivot = {0, 0};
    parent.Rect().sizeDelta = {1000, 1000};
    auto& object = ctx.CreateObject("Figure", &parent);
    object.Rect().SetAnchors({0, 0}, {0, 0});
    object.Rect().anchoredPosition = {500, 200};
    object.Rect().scale = {0.5f, 0.5f};
    figure = &object.AddComponent<FigureController>();
    figure->verticalOffset = 30;
    // Two bricks lie 50 below and 50 above the figure's centre. The lower one supplies the last 50
    // in the expected heights, after the finger's y and the offset of 30.
    for (float y : {-50.0f, 50.0f}) {
      auto& brick = ctx.CreateObject("Brick", &object);
      brick.Rect().anchoredPosition = {0, y};
      figure->bricks.push_back(&brick.AddComponent<tumblor::Brick>());
    }
    ctx.GetInput();
    Frames(1);  // starts the figure: its resting place and size are taken
    figure->PointerUp.Add([this](FigureController&) { ++drops; });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) ctx.RunFrame(1.0f / 60.0f);
  }
  static platform::PointerEvent At(Vec2 point) { return {point, point, {}, {}}; }

  platform::Context ctx;
  FigureController* figure = nullptr;
  int drops = 0;
};

TEST_F(FigureControllerTest, ATouchLiftsTheLowestBrickAboveTheFingerAtFullSizeWithinATenthOfASecond) {
  // Three frames are 0.05 s, still inside the glide; seven are about 0.117 s, just past the tenth
  // of a second it may take.
  figure->OnPointerDown(At({300, 400}));
  Frames(3);
  EXPECT_NE(figure->Rect().anchoredPosition, (Vec2{300, 480})) << "it glides, it does not jump";
  Frames(4);
  EXPECT_EQ(figure->Rect().anchoredPosition, (Vec2{300, 400 + 30 + 50}));
  EXPECT_EQ(figure->Rect().scale, (Vec2{1, 1}));
}

TEST_F(FigureControllerTest, TheLowestBrickIsFoundAfterTheFiguresRotation) {
  figure->Rect().rotation = 180;  // the brick at +50 is now the lowest, at -50
  // The rotated offset is computed in floating point, so it is compared with a tolerance.
  EXPECT_NEAR(figure->ScreenPointToAnchoredPosition({300, 400}).y, 400 + 30 + 50, 1e-3);
}

TEST_F(FigureControllerTest, DraggingFollowsTheFingerInTheSameFrame) {
  figure->OnPointerDown(At({300, 400}));
  Frames(7);
  // No frame runs after this call, so the drag itself must place the figure: 700 + 30 + 50 = 780.
  figure->OnPointerDrag(At({600, 700}));
  EXPECT_EQ(figure->Rect().anchoredPosition, (Vec2{600, 780}));
}

TEST_F(FigureControllerTest, AReleaseReportsTheDropOnceAndGlidesBack) {
  figure->OnPointerDown(At({300, 400}));
  Frames(7);
  figure->OnPointerUp(At({300, 400}));
  // Checked before the next frame: the drop is raised by the release itself, not at the end of the
  // glide back.
  EXPECT_EQ(drops, 1);
  Frames(7);
  EXPECT_EQ(figure->Rect().anchoredPosition, (Vec2{500, 200}));
  EXPECT_EQ(figure->Rect().scale, (Vec2{0.5f, 0.5f}));
}

TEST_F(FigureControllerTest, AFigureWithoutBricksReportsNoDropAndCountsItsLowestBrickAsZero) {
  figure->bricks.clear();
  // With no bricks the lowest offset counts as 0, so only verticalOffset is added: 400 + 30 = 430.
  EXPECT_EQ(figure->ScreenPointToAnchoredPosition({300, 400}), (Vec2{300, 430}));
  figure->OnPointerDown(At({300, 400}));
  Frames(7);
  figure->OnPointerUp(At({300, 400}));
  EXPECT_EQ(drops, 0);
}

}  // namespace
