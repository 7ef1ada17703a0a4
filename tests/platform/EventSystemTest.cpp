/*
 * Drives the event system with scripted pointer input and checks who is notified, in what order
 * and with what event data. Box lays out the hit areas, Listen attaches a Listener with a mask of
 * the kinds it handles, and Pointer feeds in a sequence of actions. The listeners write to one
 * shared log, so the expected strings fix the order across objects as well as within one. Hit
 * testing and coordinate conversion are asked for directly, without input. Some listeners also run
 * a callback that changes the scene in the middle of a press.
 */
#include "platform/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PointerScene.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

using namespace platform;

namespace {

// Logs every notification it handles as "<object>:<kind>" and keeps the last event.
struct Listener : Component {
  std::uint32_t mask = 0;
  std::vector<std::string>* log = nullptr;
  PointerEvent last;
  std::function<void(Listener&)> onNotify;

  // The mask decides whether this component counts as a handler of a kind. A kind left out of it
  // passes on to an ancestor that does handle it, as the bubbling test relies on.
  std::uint32_t HandledPointerEvents() const override { return mask; }
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnPointerDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
  void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }

  // Records the event and the log entry before running the callback, so a callback can read both:
  // the drag test takes last.current, and the mid-press test looks at log.back(). The callback
  // comes last because it may destroy this listener or its object.
  void Note(const char* kind, const PointerEvent& e) {
    last = e;
    log->push_back(Owner().Name() + ":" + kind);
    if (onNotify) onNotify(*this);
  }
};

constexpr std::uint32_t kAll = kPointerDown | kPointerUp | kPointerClick | kPointerDrag | kPointerExit | kPointerEnter;

class EventSystemTest : public ::testing::Test, protected uitest::PointerScene {
 protected:
  Listener& Listen(GameObject& object, std::uint32_t mask = kAll) {
    Listener& listener = object.AddComponent<Listener>();
    listener.mask = mask;
    listener.log = &log;
    return listener;
  }

  std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(EventSystemTest, HitTestFindsTheTopMostTargetAndSkipsWhatCannotBeHit) {
  // A under B (later sibling); C inside A (child over parent).
  GameObject& a = Box("A", {0, 0, 200, 200});
  GameObject& c = Box("C", {0, 0, 50, 50}, &a);
  GameObject& b = Box("B", {100, 100, 200, 200});
  struct Case {
    const char* what;
    Vec2 point;
    std::function<void()> change;
    GameObject* expected;
  };
  // A covers 0 to 200 on both axes and B 100 to 300, so (150, 150) lies in both and shows whether
  // B catches or lets through. In the overlay case the offset moves B to 200 to 400 in x, which
  // brings x = 350 inside it; at rest it would miss.
  const Case cases[] = {
      {"later sibling over earlier", {150, 150}, [] {}, &b},
      {"child over parent", {25, 25}, [] {}, &c},
      {"parent where the child is not", {60, 60}, [] {}, &a},
      {"nothing there", {500, 500}, [] {}, nullptr},
      {"raycast target off lets through", {150, 150}, [&] { b.GetComponent<Image>()->raycastTarget = false; }, &a},
      {"inactive object lets through", {150, 150}, [&] { b.SetActive(false); }, &a},
      {"disabled image lets through", {150, 150}, [&] { b.GetComponent<Image>()->SetEnabled(false); }, &a},
      {"inactive parent hides its child", {25, 25}, [&] { a.SetActive(false); }, nullptr},
      {"clear image still catches", {150, 150}, [&] { b.GetComponent<Image>()->color = Color::Clear(); }, &b},
      {"overlay moves the hit area", {350, 150}, [&] { b.Rect().animation.offset = {100, 0}; }, &b},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    test.change();
    EXPECT_EQ(EventSystem::ObjectAt(ctx, test.point), test.expected);
    // Undoes whatever the case changed, on all three boxes, so each case starts from the same
    // scene and their order does not matter.
    for (GameObject* object : {&a, &b, &c}) {
      object->SetActive(true);
      object->Rect().animation.offset = {};
      auto* image = object->GetComponent<Image>();
      image->raycastTarget = true;
      image->SetEnabled(true);
      image->color = Color::White();
    }
  }
}

TEST_F(EventSystemTest, EachNotificationBubblesToItsNearestHandler) {
  GameObject& outer = Box("Outer", {0, 0, 400, 400});
  GameObject& middle = Box("Middle", {0, 0, 300, 300}, &outer);
  GameObject& inner = Box("Inner", {0, 0, 200, 200}, &middle);
  // The press lands on Inner, whose only listener is disabled, and Middle handles clicks alone, so
  // down and up climb to Outer while the click stops at Middle. Each kind searches for its handler
  // separately.
  Listen(outer, kPointerDown | kPointerUp);
  Listen(middle, kPointerClick);
  Listener& disabled = Listen(inner, kPointerDown);
  disabled.SetEnabled(false);  // a disabled handler does not stop the search
  Pointer({Down({50, 50}), Up({50, 50})});
  EXPECT_EQ(log, (Strings{"Outer:down", "Outer:up", "Middle:click"}));
}

TEST_F(EventSystemTest, EveryHandlingComponentOfTheHandlerObjectIsNotified) {
  GameObject& box = Box("Box", {0, 0, 100, 100});
  Listen(box, kPointerDown);
  // The same object carries two listeners: both hear the down, and only this one hears the up,
  // since the masks are checked per component.
  Listen(box, kPointerDown | kPointerUp);
  Pointer({Down({10, 10}), Up({10, 10})});
  EXPECT_EQ(log, (Strings{"Box:down", "Box:down", "Box:up"}));
}

TEST_F(EventSystemTest, PressCapturesUpAndDragAfterMovingAway) {
  GameObject& a = Box("A", {0, 0, 100, 100});
  GameObject& b = Box("B", {200, 0, 100, 100});
  Listener& first = Listen(a);
  // B leaves out enter and exit, so the log holds A's part of the hover only. It does handle drag
  // and up, and must still receive neither, because the press began on A.
  Listen(b, kPointerDown | kPointerUp | kPointerClick | kPointerDrag);
  Pointer({Down({50, 50}), MoveTo({250, 50}), Up({250, 50})});
  EXPECT_EQ(log, (Strings{"A:enter", "A:down", "A:exit", "A:drag", "A:up"}));
  EXPECT_EQ(first.last.position, Vec2(250, 50));
  EXPECT_EQ(first.last.pressPosition, Vec2(50, 50));
  // The event tells the two objects apart: current is what lies under the pointer at release,
  // pressed is where the press began.
  EXPECT_EQ(first.last.current.Get(), &b);
  EXPECT_EQ(first.last.pressed.Get(), &a);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressClickHandler) {
  GameObject& strip = Box("Strip", {0, 0, 300, 100});
  Box("Left", {0, 0, 100, 100}, &strip);
  Box("Right", {200, 0, 100, 100}, &strip);
  GameObject& other = Box("Other", {500, 0, 100, 100});
  // Left and Right have no listener of their own, so a press on either resolves to Strip. The
  // click compares these handlers, not the boxes hit, which is why releasing over Right still
  // counts.
  Listen(strip, kPointerClick);
  Listen(other, kPointerClick);
  struct Case {
    const char* what;
    Vec2 release;
    Strings expected;
  };
  const Case cases[] = {
      {"same element", {50, 50}, {"Strip:click"}},
      {"another child of the same handler", {250, 50}, {"Strip:click"}},
      {"a different handler", {550, 50}, {}},
      {"nothing under the pointer", {900, 900}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    log.clear();
    Pointer({Down({50, 50}), MoveTo(test.release), Up(test.release)});
    EXPECT_EQ(log, test.expected);
  }
}

TEST_F(EventSystemTest, DragFollowsEveryMoveWhileHeldOnly) {
  GameObject& board = Box("Board", {0, 0, 500, 100});
  GameObject& left = Box("Left", {0, 0, 100, 100}, &board);
  GameObject& right = Box("Right", {400, 0, 100, 100}, &board);
  Listener& listener = Listen(board, kPointerDrag);
  std::vector<GameObject*> currents;
  listener.onNotify = [&](Listener& self) { currents.push_back(self.last.current.Get()); };
  Pointer({MoveTo({50, 50})});  // hovering is no drag
  // Four moves while held give four drags, including the one repeated at the same point and the
  // one over empty space, where current is null. The moves before the down and after the up add
  // nothing.
  Pointer({Down({50, 50}), MoveTo({60, 50}), MoveTo({450, 50}), MoveTo({450, 50}), MoveTo({900, 900})});
  Pointer({Up({900, 900}), MoveTo({50, 50})});
  EXPECT_EQ(currents, (std::vector<GameObject*>{&left, &right, &right, nullptr}));
}

TEST_F(EventSystemTest, ExitAndEnterWhenThePointerChangesHandler) {
  GameObject& board = Box("Board", {0, 0, 300, 100});
  Box("Left", {0, 0, 100, 100}, &board);
  Box("Right", {200, 0, 100, 100}, &board);
  GameObject& button = Box("Button", {500, 0, 100, 100});
  Listen(board, kPointerExit | kPointerEnter);
  Listen(button, kPointerExit | kPointerEnter);
  // Going from Left to Right changes the box under the pointer but not its handler, Board, so that
  // step logs nothing. Exit comes before enter when the handler does change.
  Pointer({MoveTo({50, 50}), MoveTo({250, 50}), MoveTo({550, 50}), MoveTo({900, 900})});
  EXPECT_EQ(log, (Strings{"Board:enter", "Board:exit", "Button:enter", "Button:exit"}));
}

TEST_F(EventSystemTest, ExitIsSentWhileHeldToo) {
  GameObject& strip = Box("Strip", {0, 0, 100, 100});
  Listen(strip, kPointerDown | kPointerExit);
  Pointer({Down({50, 50}), MoveTo({900, 900})});
  EXPECT_EQ(log, (Strings{"Strip:down", "Strip:exit"}));
}

TEST_F(EventSystemTest, HandlersMayDestroyOrMoveObjectsMidPress) {
  struct Case {
    const char* what;
    std::function<void(Listener&, GameObject& other)> onDown;
    Strings expected;
  };
  // The pointer visits B and comes back to A before the release, hence two drags and a click at
  // the end. A case that leaves A in place and alive has to log exactly this.
  const Strings fullPress{"A:down", "A:drag", "A:drag", "A:up", "A:click"};
  const Case cases[] = {
      {"destroys its own object", [](Listener& self, GameObject&) { self.Ctx().Destroy(&self.Owner()); }, {"A:down"}},
      {"destroys itself", [](Listener& self, GameObject&) { self.Ctx().Destroy(&self); }, {"A:down"}},
      {"destroys another object", [](Listener& self, GameObject& other) { self.Ctx().Destroy(&other); }, fullPress},
      // Now drawn inside B: the capture holds, but the release lands on nothing, so no click.
      {"moves itself under another object", [](Listener& self, GameObject& other) { self.Owner().SetParent(&other); },
       {"A:down", "A:drag", "A:drag", "A:up"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    log.clear();
    // Held through Ref, not as plain references, because a case may destroy either object before
    // the clean-up at the end of the loop body uses them again.
    Ref<GameObject> a = Box("A", {0, 0, 100, 100});
    Ref<GameObject> b = Box("B", {200, 0, 100, 100});
    Listener& listener = Listen(*a, kPointerDown | kPointerUp | kPointerClick | kPointerDrag);
    listener.onNotify = [&, onDown = test.onDown](Listener& self) {
      // Restricts the change to the moment of the down; without the check, each later drag, up or
      // click would run it again.
      if (log.back() == "A:down") onDown(self, *b);
    };
    Pointer({Down({50, 50}), MoveTo({250, 50}), MoveTo({50, 50}), Up({50, 50})});
    EXPECT_EQ(log, test.expected);
    // The press must be over after the up even if the object that captured it is gone, or the next
    // case would start with the pointer still held.
    EXPECT_FALSE(ctx.Events().PointerHeld());
    ctx.Destroy(a.Get());
    ctx.Destroy(b.Get());
  }
}

TEST_F(EventSystemTest, AnUpHandlerDestroyingItsObjectCancelsTheClick) {
  GameObject& a = Box("A", {0, 0, 100, 100});
  Listener& listener = Listen(a, kPointerUp | kPointerClick);
  // A is destroyed while its up is being handled, so the click that would follow has no target,
  // and the whole second press finds nothing at that point.
  listener.onNotify = [](Listener& self) { self.Ctx().Destroy(&self.Owner()); };
  Pointer({Down({50, 50}), Up({50, 50}), Down({50, 50}), Up({50, 50})});
  EXPECT_EQ(log, (Strings{"A:up"}));
}

TEST_F(EventSystemTest, ASecondDownReleasesTheFirstPressWithoutAClick) {
  GameObject& a = Box("A", {0, 0, 100, 100});
  Listen(a, kPointerDown | kPointerUp | kPointerClick);
  // The first press never gets an up of its own. The second down ends it with an up and no click,
  // then starts a new press, which clicks normally on release.
  Pointer({Down({50, 50}), Down({60, 60}), Up({60, 60})});
  EXPECT_EQ(log, (Strings{"A:down", "A:up", "A:down", "A:up", "A:click"}));
}

// The system took the touch: the up handler hears a cancelled up and nothing clicks; the up
// that the backend still delivers afterwards finds no press.
TEST_F(EventSystemTest, ACancelEndsThePressWithACancelledUpAndNoClick) {
  GameObject& a = Box("A", {0, 0, 100, 100});
  Listener& listener = Listen(a, kPointerDown | kPointerUp | kPointerClick | kPointerDrag);
  Pointer({Down({50, 50}), {PointerAction::Cancel, {0, 0}}});
  EXPECT_EQ(log, (Strings{"A:down", "A:up"}));
  EXPECT_TRUE(listener.last.cancelled);
  EXPECT_EQ(listener.last.pressed.Get(), &a);
  // With the press already ended, the move is no drag, the late up is not reported, and a second
  // cancel has nothing to end, so the log stays as it was.
  Pointer({MoveTo({60, 60}), Up({50, 50}), {PointerAction::Cancel, {0, 0}}});
  EXPECT_EQ(log, (Strings{"A:down", "A:up"}));
  // A complete press afterwards works as usual and its event is no longer marked cancelled: the
  // flag belongs to one press and does not carry over.
  Tap({50, 50});
  EXPECT_EQ(log, (Strings{"A:down", "A:up", "A:down", "A:up", "A:click"}));
  EXPECT_FALSE(listener.last.cancelled);
}

TEST_F(EventSystemTest, ScreenToLocalPointFollowsTheDrawnElement) {
  GameObject& parent = Box("Parent", {100, 200, 400, 400});
  parent.Rect().animation.scale = {2, 2};
  GameObject& child = Box("Child", {50, 50, 100, 100}, &parent);
  child.Rect().pivot = {0.5f, 0.5f};  // local origin at (50, 50) in the parent, drawn at twice the size
  // The point is built backwards from the answer: local (10, 20) from the child's origin at (50,
  // 50) is (60, 70) in the parent, doubled to (120, 140) by its scale and moved by its position to
  // (220, 340). Ignoring the parent's scale would give (70, 90) instead.
  Vec2 local = EventSystem::ScreenToLocalPoint(child.Rect(), {100 + 2 * 60, 200 + 2 * 70});
  EXPECT_NEAR(local.x, 10, 1e-4);
  EXPECT_NEAR(local.y, 20, 1e-4);
}
