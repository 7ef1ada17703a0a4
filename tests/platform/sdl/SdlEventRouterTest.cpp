/*
 * Feeds hand-built SDL events to an SdlEventRouter and checks what reaches the Context's input,
 * the components and the router's own flags. Small builders fill in the events, Send passes them
 * to Handle in order, and Pointers begins an input frame to collect the resulting actions.
 * Expected positions are canvas units, 1080 by 1920 with y up, while mouse events carry window
 * pixels with y down. The router needs its window size before it can map positions, and key states
 * are read only after BeginFrame.
 */
#include "platform/sdl/SdlEventRouter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {

// Keeps the focus calls in order, so a repeated notification shows up as an extra element.
struct FocusRecorder : Component {
  std::vector<bool> calls;
  void OnApplicationFocus(bool focused) override { calls.push_back(focused); }
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// x and y are fractions of the window, not pixels: 0.25 of a width of 540 is pixel 135, which is
// canvas x 270.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  event.key.repeat = repeat;
  return event;
}

class SdlEventRouterTest : public ::testing::Test {
 protected:
  // Half the canvas size on both axes: no bars, and one pixel is two units, so window (135, 240)
  // becomes canvas (270, 1920 - 480 = 1440).
  SdlEventRouterTest() { router.SetWindowSize(540, 960); }
  void Send(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events) router.Handle(event, ctx);
  }
  std::vector<RawPointer> Pointers() { return ctx.GetInput().BeginFrame(); }

  Context ctx;
  SdlEventRouter router;
};

void ExpectPointer(const RawPointer& pointer, PointerAction action, Vec2 canvas) {
  EXPECT_EQ(pointer.action, action);
  EXPECT_NEAR(pointer.position.x, canvas.x, 0.01f);
  EXPECT_NEAR(pointer.position.y, canvas.y, 0.01f);
}

}  // namespace

TEST_F(SdlEventRouterTest, MousePressDragReleaseInCanvasUnits) {
  Send({MouseMotion(10, 10),  // hovering says nothing: there is no hover on a phone
        MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), MouseMotion(135, 240),
        MouseButton(SDL_MOUSEBUTTONUP, 540, 960), MouseMotion(20, 20)});
  auto pointers = Pointers();
  // Five events give three actions, as motion before the press and after the release is dropped.
  ASSERT_EQ(pointers.size(), 3u);
  ExpectPointer(pointers[0], PointerAction::Down, {540, 960});
  ExpectPointer(pointers[1], PointerAction::Move, {270, 1440});  // window y down, canvas y up
  ExpectPointer(pointers[2], PointerAction::Up, {1080, 0});
}

TEST_F(SdlEventRouterTest, OtherButtonsAndStrayReleasesAreIgnored) {
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
  EXPECT_TRUE(Pointers().empty());
}

TEST_F(SdlEventRouterTest, LetterboxedWindowMapsThroughTheViewport) {
  // The height sets the scale, 960 / 1920 = 0.5, which leaves 270 pixels for each bar. Window x
  // 270 is therefore canvas x 0, and 270 + 540 = 810 is canvas x 1080.
  router.SetWindowSize(1080, 960);  // wide: bars left and right, canvas 540 pixels wide
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 270, 0), MouseButton(SDL_MOUSEBUTTONUP, 810, 960)});
  auto pointers = Pointers();
  ASSERT_EQ(pointers.size(), 2u);
  ExpectPointer(pointers[0], PointerAction::Down, {0, 1920});
  ExpectPointer(pointers[1], PointerAction::Up, {1080, 0});
}

TEST_F(SdlEventRouterTest, OneFingerDrivesThePointerAndTouchMiceAreDropped) {
  Send({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f),
        MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch
        Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),                         // a second finger
        Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 8, 0.8f, 0.8f), MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)});
  auto pointers = Pointers();
  // Finger 7 owns the pointer from its press to its release, so finger 8 can neither move nor end
  // it. The last point, 0.75 of 540, is pixel 405 and so canvas x 810.
  ASSERT_EQ(pointers.size(), 3u);
  ExpectPointer(pointers[0], PointerAction::Down, {270, 1440});
  ExpectPointer(pointers[1], PointerAction::Move, {540, 960});
  ExpectPointer(pointers[2], PointerAction::Up, {810, 960});
}

TEST_F(SdlEventRouterTest, GameKeysBecomeKeyEvents) {
  const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},
                                              {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
                                              {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter},
                                              {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Escape}};
  for (auto [code, key] : keys) {
    // Each key is released before the next is tried. Two codes map to Key::Enter, and if the first
    // were still held, the second could pass on its state.
    Send({KeyEvent(SDL_KEYDOWN, code)});
    ctx.GetInput().BeginFrame();
    EXPECT_TRUE(ctx.GetInput().GetKeyDown(key)) << SDL_GetKeyName(code);
    EXPECT_TRUE(ctx.GetInput().GetKey(key));
    Send({KeyEvent(SDL_KEYUP, code)});
    ctx.GetInput().BeginFrame();
    EXPECT_FALSE(ctx.GetInput().GetKey(key)) << SDL_GetKeyName(code);
  }
  Send({KeyEvent(SDL_KEYDOWN, SDLK_a), KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1)});
  EXPECT_FALSE(ctx.GetInput().HasPending()) << "letters and auto-repeat";
}

TEST_F(SdlEventRouterTest, FocusChangesReachComponentsOnceAndSaveTheSettings) {
  tumblor::testing::TempDir temp("tumblor-router");
  const std::filesystem::path& dir = temp.Path();
  {
    Context::Options options;
    options.dataDir = dir;
    Context stored(std::move(options));
    auto& focus = stored.CreateObject("Focus", &stored.SceneRoot()).AddComponent<FocusRecorder>();
    stored.Prefs().SetInt("Coins", 7);
    // Each pair of events describes one change, so components must hear false once and true once.
    // The loss alone must save the value set above.
    router.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), stored);
    router.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), stored);
    EXPECT_FALSE(stored.Prefs().HasUnsaved()) << "saved when the focus went";
    router.Handle(Window(SDL_WINDOWEVENT_RESTORED), stored);
    router.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), stored);
    EXPECT_EQ(focus.calls, (std::vector<bool>{false, true}));
  }
}

TEST_F(SdlEventRouterTest, LosingFocusEndsAPress) {
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), MouseMotion(200, 200), Window(SDL_WINDOWEVENT_FOCUS_LOST),
        MouseButton(SDL_MOUSEBUTTONUP, 300, 300)});
  auto pointers = Pointers();
  // The loss of focus supplies the Up, at window (200, 200), hence canvas y 1920 - 400 = 1520. The
  // real release then finds no press to end; otherwise there would be four actions.
  ASSERT_EQ(pointers.size(), 3u);
  ExpectPointer(pointers[2], PointerAction::Up, {400, 1520});  // where the pointer last was
}

TEST_F(SdlEventRouterTest, ResizeExposeAndClose) {
  // The size set by the fixture leaves no repaint due. TakeRepaint clears the request as it reads
  // it.
  EXPECT_FALSE(router.TakeRepaint());
  Send({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 1920)});
  EXPECT_TRUE(router.TakeRepaint());
  EXPECT_FALSE(router.TakeRepaint()) << "once";
  Send({Window(SDL_WINDOWEVENT_EXPOSED)});
  EXPECT_TRUE(router.TakeRepaint());
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 540, 960)});
  ExpectPointer(Pointers().at(0), PointerAction::Down, {540, 960});  // the new size maps 1:1
  EXPECT_FALSE(router.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send({quit});
  EXPECT_TRUE(router.QuitRequested());
}
