/*
 * Checks how a right-to-left layout changes where elements stand, which points they contain and
 * how their text is aligned. The fixture builds one small scene, and the tests switch the
 * context's direction and read world rectangles and draw commands back without rebuilding it. Rows
 * placed by a layout component are read after a frame has run.
 */
#include "platform/LayoutDirection.h"

#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/DrawListBuilder.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/RowLayout.h"
#include "platform/Text.h"

using namespace platform;

namespace {
// The members are initialized in the order they are declared: ctx_ has to stay first, since the
// objects after it are created in it, and panel_ has to precede its children.
class LayoutDirectionTest : public ::testing::Test {
 protected:
  // A 1000-wide panel at the canvas's left edge, holding a box set 100 in from its left edge
  // and a left-aligned label.
  LayoutDirectionTest() {
    RectTransform& panel = Panel().Rect();
    panel.SetAnchors({0, 0}, {0, 0});
    panel.pivot = {0, 0};
    panel.sizeDelta = {1000, 400};
    RectTransform& box = Box().Rect();
    box.SetAnchors({0, 0.5f}, {0, 0.5f});
    box.pivot = {0, 0.5f};
    box.anchoredPosition = {100, 0};
    box.sizeDelta = {200, 100};
    label_.alignment = TextAlign::Left;
    label_.text = "Score";
  }
  GameObject& Panel() { return panel_; }
  GameObject& Box() { return box_; }
  TextAlign DrawnAlignment() {
    // The label is the scene's one text, so the first text command is the label's.
    for (const DrawCommand& command : BuildDrawList(ctx_).commands)
      if (command.kind == DrawCommand::Kind::Text) return command.align;
    ADD_FAILURE() << "no text drawn";
    return TextAlign::Center;
  }

  Context ctx_;
  GameObject& panel_ = ctx_.CreateObject("Panel", &ctx_.SceneRoot());
  GameObject& box_ = ctx_.CreateObject("Box", &panel_);
  Text& label_ = ctx_.CreateObject("Label", &panel_).AddComponent<Text>();
};
}  // namespace

TEST_F(LayoutDirectionTest, RightToLeftMirrorsPlacesWithinTheParentAndSwapsTextAlignment) {
  EXPECT_FLOAT_EQ(Box().Rect().WorldRect().x, 100);
  EXPECT_EQ(DrawnAlignment(), TextAlign::Left);
  ctx_.SetLayoutDirection(LayoutDirection::RightToLeft);
  // The panel hangs at the canvas's right edge now; the box 100 in from the panel's right edge.
  RectF panel = Panel().Rect().WorldRect();
  // The left edge was at 0 with a width of 1000; mirrored, the right edge lies at kCanvasWidth.
  EXPECT_FLOAT_EQ(panel.x, kCanvasWidth - 1000);
  RectF box = Box().Rect().WorldRect();
  // The box covered 100 to 300 from the panel's left edge. Mirrored it covers 700 to 900, so its
  // right edge is 100 short of the panel's.
  EXPECT_FLOAT_EQ(box.x + box.width, panel.x + 1000 - 100);
  EXPECT_FLOAT_EQ(box.width, 200);
  EXPECT_TRUE(Box().Rect().ContainsWorldPoint({box.x + 1, box.y + 1}));
  // 150 in from the left was inside the box before mirroring, so hit testing has to follow the
  // mirrored place too.
  EXPECT_FALSE(Box().Rect().ContainsWorldPoint({panel.x + 150, box.y + 1}));
  EXPECT_EQ(DrawnAlignment(), TextAlign::Right);
  // A world position set in a mirrored run lands there.
  Box().Rect().SetWorldPosition({panel.x + 500, 200});
  EXPECT_FLOAT_EQ(Box().Rect().WorldPosition().x, panel.x + 500);
}

TEST_F(LayoutDirectionTest, AnElementKeepingLeftToRightKeepsItsChildrensPlacesAndTexts) {
  ctx_.SetLayoutDirection(LayoutDirection::RightToLeft);
  // The flag acts on what is inside the panel, not on the panel's own place in its parent: the box
  // is back at 100 from the left, and the label stays left-aligned.
  Panel().Rect().keepsLeftToRight = true;
  RectF panel = Panel().Rect().WorldRect();
  EXPECT_FLOAT_EQ(panel.x, kCanvasWidth - 1000) << "its own place still mirrors";
  EXPECT_FLOAT_EQ(Box().Rect().WorldRect().x, panel.x + 100);
  EXPECT_EQ(DrawnAlignment(), TextAlign::Left);
}

TEST_F(LayoutDirectionTest, ARowOfButtonsRunsFromTheRight) {
  GameObject& row = ctx_.CreateObject("Row", &ctx_.SceneRoot());
  row.Rect().sizeDelta = {600, 100};
  GameObject& first = ctx_.CreateObject("First", &row);
  GameObject& second = ctx_.CreateObject("Second", &row);
  for (GameObject* button : {&first, &second}) button->Rect().sizeDelta = {200, 100};
  row.AddComponent<RowLayout>().spacing = 20;
  // The row's children get their places during a frame, so one is run before the first reading and
  // another after the change of direction.
  ctx_.RunFrame(1.0f / 60);
  EXPECT_LT(first.Rect().WorldPosition().x, second.Rect().WorldPosition().x);
  ctx_.SetLayoutDirection(LayoutDirection::RightToLeft);
  ctx_.RunFrame(1.0f / 60);
  EXPECT_GT(first.Rect().WorldPosition().x, second.Rect().WorldPosition().x);
}
