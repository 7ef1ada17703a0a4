// Where the toast shows: on every screen a "Not enough coins" or an ad message can meet, its
// bubble lies inside the window and over no control (bricks aside: they are the board's
// picture, and the toast takes no tap).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "ui/MenuGame.h"
#include "ui/ShowToast.h"

namespace {

using platform::RectF;
using tumblor::testing::MenuGame;

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

RectF BubbleRect(platform::Context& ctx) {
  platform::GameObject* bubble = ctx.Find("Toast/Bubble");
  EXPECT_NE(bubble, nullptr) << "the toast shows";
  return bubble ? bubble->Rect().WorldRect() : RectF{};
}

// The active buttons the toast's bubble covers, by name.
std::vector<std::string> ButtonsUnderTheToast(platform::Context& ctx) {
  const RectF bubble = BubbleRect(ctx);
  std::vector<std::string> covered;
  for (platform::GameObject* object : ctx.ActiveObjects())
    if (object->GetComponent<platform::Button>() && !object->Name().starts_with("NumberedBrick") &&
        Overlap(object->Rect().WorldRect(), bubble))
      covered.push_back(object->Name());
  return covered;
}

}  // namespace

TEST(ToastPlacement, CoversNoButtonOnAnyScreenAndStaysInTheWindow) {
  struct Case {
    const char* screen;
    std::vector<const char*> presses;  // from the board, with the banner shown
  };
  const std::vector<Case> cases{
      {"board", {}},
      {"hammer overlay", {"HammerButton"}},
      {"menu", {"Menu"}},
      {"quests", {"Menu", "DailyQuest"}},
      {"daily reward", {"Menu", "DailyReward"}},
      {"wheel", {"Menu", "Spin"}},
      {"theme chooser", {"Menu", "Themes"}},
      {"start-number form", {"Menu", "Replay", "YES"}},
      {"selector", {"Menu", "Modes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    MenuGame game;
    game.game.Frames(60);
    ASSERT_TRUE(game.Shown("SimulatedBanner"));
    for (const char* press : c.presses) game.Press(press);
    game.game.Frames(30);
    tumblor::ShowToast::Toast().Invoke("Not enough coins");
    game.game.Frames(1);
    EXPECT_EQ(ButtonsUnderTheToast(game.Ctx()), std::vector<std::string>{});
    const RectF bubble = BubbleRect(game.Ctx());
    EXPECT_GE(bubble.x, 0);
    EXPECT_GE(bubble.y, 0);
    EXPECT_LE(bubble.x + bubble.width, platform::kCanvasWidth);
    EXPECT_LE(bubble.y + bubble.height, platform::kCanvasHeight);
  }
}

TEST(ToastPlacement, TheBubbleIsOpaque) {
  MenuGame game;
  tumblor::ShowToast::Toast().Invoke("Not enough coins");
  game.game.Frames(1);
  for (const char* part : {"Toast/Bubble", "Toast/Bubble/Face"}) {
    platform::GameObject* object = game.Ctx().Find(part);
    ASSERT_NE(object, nullptr) << part;
    EXPECT_EQ(object->GetComponent<platform::Image>()->color.a, 1) << part;
  }
}
