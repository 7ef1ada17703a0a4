// The input components on their own: what the tap strips, swipe gestures and keys raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/InputController.h"
#include "game/input/PointerInputController.h"
#include "game/input/StandaloneInputController.h"
#include "game/input/TapInputController.h"
#include "game/input/TapKeyboardInput.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

using namespace tumblor;
using platform::Key;
using platform::PointerAction;
using platform::Vec2;
using Events = std::vector<std::string>;

namespace {

class InputScene : public ::testing::Test {
 protected:
  // Anchors and pivot sit in the lower left corner, so the area given is in the same coordinates
  // as the pointer positions when the parent starts at the origin.
  platform::GameObject& Box(const std::string& name, platform::RectF area, platform::GameObject& parent) {
    platform::GameObject& object = ctx.CreateObject(name, &parent);
    auto& rect = object.Rect();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = {area.x, area.y};
    rect.sizeDelta = {area.width, area.height};
    object.AddComponent<platform::Image>();
    return object;
  }
  // Runs a frame for each action, so successive moves arrive as separate notifications.
  void Pointer(PointerAction action, Vec2 at) {
    ctx.GetInput().QueuePointer(action, at);
    ctx.RunFrame(1.0f / 60.0f);
  }
  // The keys go down together in one frame. Their releases are queued only after it and take
  // effect in the next frame, so the next call can press the same key again.
  void Keys(std::initializer_list<Key> pressedTogether) {
    for (Key key : pressedTogether) ctx.GetInput().QueueKeyDown(key);
    ctx.RunFrame(1.0f / 60.0f);
    for (Key key : pressedTogether) ctx.GetInput().QueueKeyUp(key);
  }

  platform::Context ctx;
  Events events;
};

// Five strips of 100 x 100 side by side on an element 600 wide: x 500 to 600 is the element
// itself, not a strip.
class TapStrips : public InputScene {
 protected:
  TapStrips() {
    auto& element = Box("TapInput", {0, 0, 600, 100}, ctx.SceneRoot());
    tap = &element.AddComponent<TapInputController>();
    // Strip c covers x from 100c to 100c + 100, and its tag is what sets it apart from the bare
    // element.
    for (int column = 0; column < 5; ++column)
      Box("Strip", {column * 100.0f, 0, 100, 100}, element).SetTag("Brick");
    tap->PointerDown.Add([this](int column) { events.push_back("down " + std::to_string(column)); });
    tap->PointerDrag.Add([this](int column) { events.push_back("drag " + std::to_string(column)); });
    tap->PointerUp.Add([this] { events.push_back("up"); });
    tap->PointerExit.Add([this] { events.push_back("exit"); });
  }
  // The centre of a strip, moved sideways by dx: OnStrip(4, -30) is x 420, still on strip 4.
  static Vec2 OnStrip(int column, float dx = 0) { return {column * 100.0f + 50 + dx, 50}; }

  platform::Ref<TapInputController> tap;
};

TEST_F(TapStrips, PressDragAndReleaseReportTheStripsColumns) {
  Pointer(PointerAction::Down, OnStrip(3));
  EXPECT_TRUE(tap->pointerDown);
  Pointer(PointerAction::Move, OnStrip(4, -30));
  Pointer(PointerAction::Move, OnStrip(4));
  Pointer(PointerAction::Move, OnStrip(4));  // staying on the strip still reports it
  Pointer(PointerAction::Move, {550, 50});   // off the strips: nothing
  // A release counts wherever it happens: it is reported off the strips too and ends the press.
  Pointer(PointerAction::Up, {550, 50});
  EXPECT_EQ(events, (Events{"down 3", "drag 4", "drag 4", "drag 4", "up"}));
  EXPECT_FALSE(tap->pointerDown);
}

TEST_F(TapStrips, PressBesideTheStripsStartsNoDragButItsReleaseIsReported) {
  Pointer(PointerAction::Down, {550, 50});
  EXPECT_FALSE(tap->pointerDown);
  // No press was taken, so crossing strips reports no drag.
  Pointer(PointerAction::Move, OnStrip(2));
  Pointer(PointerAction::Move, OnStrip(1));
  Pointer(PointerAction::Up, OnStrip(1));
  EXPECT_EQ(events, (Events{"up"}));
}

TEST_F(TapStrips, LeavingTheElementReportsExit) {
  // Moves without a press are silent while they stay on the element; y 400 is above its height of
  // 100, so the last move leaves it.
  Pointer(PointerAction::Move, OnStrip(0));
  Pointer(PointerAction::Move, OnStrip(1));
  EXPECT_TRUE(events.empty());
  Pointer(PointerAction::Move, {300, 400});
  EXPECT_EQ(events, (Events{"exit"}));
}

// The keyboard under the tap scheme, on the same strips.
class TapKeys : public TapStrips {
 protected:
  TapKeys() {
    // Wired before it wakes, as the play-area template does.
    auto& object = ctx.CreateObject("Keyboard", &ctx.SceneRoot());
    object.SetActive(false);
    keyboard = &object.AddComponent<TapKeyboardInput>();
    keyboard->tap = tap;
    object.SetActive(true);
    ctx.RunFrame(1.0f / 60.0f);
  }
  platform::Ref<TapKeyboardInput> keyboard;
};

// An arrow moves one column and presses there, stopping at columns 0 and 4, where it presses the
// edge strip again. A drop key releases a strip that is held, or else presses and releases the
// current one.
TEST_F(TapKeys, ArrowsPressTheNeighbourStripAndDropReleasesOrPressesAndReleases) {
  struct Case {
    std::vector<Key> keys;
    Events raised;
  };
  const Case cases[] = {
      {{Key::Down}, {"down 2", "up"}},
      {{Key::Right, Key::Down}, {"down 3", "up"}},
      {{Key::Right, Key::Right, Key::Right}, {"down 3", "down 4", "down 4"}},
      {{Key::Left, Key::Left, Key::Left}, {"down 1", "down 0", "down 0"}},
      {{Key::Left, Key::Space, Key::Space}, {"down 1", "up", "down 1", "up"}},
  };
  for (const Case& c : cases) {
    // Every case starts from column 2. The release ends a press the case before may have left, as
    // three Rights do, and clearing the events afterwards drops the "up" it raises.
    keyboard->column = 2;
    tap->Release();
    events.clear();
    for (Key key : c.keys) Keys({key});
    EXPECT_EQ(events, c.raised) << c.raised.front();
  }
}

TEST_F(TapKeys, KeysCannotPressAStripThatSomethingIsDrawnOver) {
  // Over the centres of strips 0, 1 and 2, the current column.
  auto& cover = Box("Cover", {0, 0, 260, 100}, ctx.SceneRoot());
  // Column 2 is covered, so Down does nothing. Right reaches the open strip 3 and Space releases
  // it; Left is then refused.
  Keys({Key::Down});
  Keys({Key::Right});
  Keys({Key::Space});
  Keys({Key::Left});
  EXPECT_EQ(events, (Events{"down 3", "up"}));
  cover.SetActive(false);
  Keys({Key::Left});
  // The refused Left must leave the column at 3. Had it moved to 2, this Left would press strip 1
  // instead.
  EXPECT_EQ(events, (Events{"down 3", "up", "down 2"}));
}

// A touch and the keys share one column and one press: the drag ends on strip 1, so Right presses
// 2, and Down only has to release it.
TEST_F(TapKeys, TouchesMoveTheKeyboardsColumn) {
  Pointer(PointerAction::Down, OnStrip(0));
  Pointer(PointerAction::Move, OnStrip(1));
  Keys({Key::Right});
  Keys({Key::Down});
  EXPECT_EQ(events, (Events{"down 0", "drag 1", "down 2", "up"}));
}

// The swipe scheme's three class-wide commands, recorded in order.
class SwipeCommands : public InputScene {
 protected:
  SwipeCommands() {
    auto& area = Box("SwipeInput", {0, 0, 1080, 1000}, ctx.SceneRoot());
    swipe = &area.AddComponent<PointerInputController>();
    // The commands belong to the InputController class, not to one component, so they are listened
    // to there and not through swipe.
    InputController::Left().Add([this] { events.push_back("left"); });
    InputController::Right().Add([this] { events.push_back("right"); });
    InputController::Down().Add([this] { events.push_back("down"); });
  }
  platform::Ref<PointerInputController> swipe;
};

TEST_F(SwipeCommands, LongDragStepsOncePerEightyUnitsAtMostOncePerNotificationAndSwallowsTheClick) {
  struct Case {
    float increment;
    int notifications;
    int rights;
  };
  // 25 moves of 10 travel 250, which holds three steps of 80. Two moves of 125 cover the same
  // distance but give only two steps, and one move of 250 gives one. A move of 79 falls short of a
  // step, so its release is judged as a click.
  const Case cases[] = {{10, 25, 3}, {1, 250, 3}, {125, 2, 2}, {250, 1, 1}, {79, 1, 0}};
  for (const Case& c : cases) {
    events.clear();
    Vec2 at{200, 500};
    Pointer(PointerAction::Down, at);
    for (int i = 0; i < c.notifications; ++i) {
      at.x += c.increment;
      Pointer(PointerAction::Move, at);
    }
    Pointer(PointerAction::Up, at);
    // With no step made, the release is a click of the whole travel.
    Events expected(c.rights, "right");
    if (c.rights == 0) expected.push_back("right");
    EXPECT_EQ(events, expected) << c.increment << " x " << c.notifications;
  }
}

TEST_F(SwipeCommands, LeftwardDragStepsLeft) {
  Pointer(PointerAction::Down, {600, 500});
  // The drag travels 170 to the left in moves of 10, enough for steps at 80 and 160 but not for a
  // third.
  for (float x = 590; x >= 430; x -= 10) Pointer(PointerAction::Move, {x, 500});
  Pointer(PointerAction::Up, {430, 500});
  EXPECT_EQ(events, (Events{"left", "left"}));
}

TEST_F(SwipeCommands, ClickWithoutDragStepsPastTwentyUnitsAndDropsOtherwise) {
  // The limit is exclusive: 20 units either way still drop the brick, while 21 step to the side.
  const std::pair<float, const char*> cases[] = {
      {-15, "down"}, {-30, "left"}, {20, "down"}, {-20, "down"}, {21, "right"}, {0, "down"}};
  for (auto [dx, command] : cases) {
    events.clear();
    Pointer(PointerAction::Down, {500, 500});
    // No move is sent between press and release, so the component sees no drag and has only the
    // two positions to go by.
    Pointer(PointerAction::Up, {500 + dx, 500});
    EXPECT_EQ(events, (Events{command})) << dx;
  }
}

TEST(ArrowKeys, KeysPressedInOneFrameRaiseLeftRightDownInThatOrderOnce) {
  platform::Context ctx;
  ctx.CreateObject("Keys", &ctx.SceneRoot()).AddComponent<StandaloneInputController>();
  Events events;
  InputController::Left().Add([&] { events.push_back("left"); });
  InputController::Right().Add([&] { events.push_back("right"); });
  InputController::Down().Add([&] { events.push_back("down"); });
  // Down is queued before Left, yet "left" is expected first: the order comes from the component's
  // checks, not from the order of the key presses.
  ctx.GetInput().QueueKeyDown(Key::Down);
  ctx.GetInput().QueueKeyDown(Key::Left);
  ctx.RunFrame(1.0f / 60.0f);
  // Held keys do not repeat.
  ctx.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(events, (Events{"left", "down"}));
  ctx.GetInput().QueueKeyUp(Key::Down);
  ctx.GetInput().QueueKeyUp(Key::Left);
  // Both held keys are let go in the same frame as Right goes down, so only the new press may
  // raise a command.
  ctx.GetInput().QueueKeyDown(Key::Right);
  ctx.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(events, (Events{"left", "down", "right"}));
}

}  // namespace
