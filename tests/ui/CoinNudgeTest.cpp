// A buy the coins do not cover nudges a free-coins button the player can reach: the board's
// while the board is in hand, the start-number form's own over its veil, none where every
// such button lies under a dialog. The nudged button pays when tapped where it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "progress/EventManager.h"
#include "progress/UserProgress.h"
#include "ui/MenuGame.h"

namespace {

using tumblor::testing::MenuGame;

// The free-coins buttons playing their nudge now.
std::vector<std::string> Nudged(MenuGame& game) {
  std::vector<std::string> nudged;
  for (const char* name : {"VideoAds", "FormVideoAds"})
    for (platform::GameObject* object : game.Ctx().ActiveObjects())
      if (object->Name() == name && object->GetComponent<platform::Animator>()->CurrentStateName() == "Nudge")
        nudged.push_back(name);
  return nudged;
}

}  // namespace

TEST(CoinNudge, GoesToTheFreeCoinsButtonATapReaches) {
  struct Case {
    const char* screen;
    std::vector<const char*> presses;
    std::vector<std::string> nudged;
  };
  const std::vector<Case> cases{
      {"board", {}, {"VideoAds"}},
      {"start-number form", {"Menu", "Replay", "YES"}, {"FormVideoAds"}},
      {"theme chooser, its card over the board's button", {"Menu", "Themes"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    MenuGame game;
    game.game.Frames(60);
    for (const char* press : c.presses) game.Press(press);
    game.game.Frames(30);
    tumblor::EventManager::Invoke_NotEnoughCoins();
    game.game.Frames(2);
    EXPECT_EQ(Nudged(game), c.nudged);
  }
}

TEST(CoinNudge, TheFormsOwnButtonPaysForATapWhereItIsDrawn) {
  MenuGame game;
  game.game.Frames(60);
  for (const char* press : {"Menu", "Replay", "YES", "512", "Play"}) game.Press(press);
  ASSERT_TRUE(game.Shown("StartFormScreen")) << "300 coins short: the form stays";
  ASSERT_EQ(Nudged(game), std::vector<std::string>{"FormVideoAds"});
  const platform::Vec2 centre = game.Ctx().Find("FormVideoAds")->Rect().LocalToWorld().Apply({0, 0});
  game.Ctx().GetInput().QueuePointer(platform::PointerAction::Down, centre);
  game.game.Pointer(platform::PointerAction::Up, centre);
  game.game.Frames(8 * 60);  // the simulated video plays for 5 seconds
  EXPECT_EQ(tumblor::UserProgress::Current().Coins(), 100);
}
