/*
 * Drives the running game by pressing its buttons by name and checks which screens are shown,
 * whether time runs, and what is asked of the store, the leaderboard and the ads. Each test builds
 * its own game, and table-driven tests build one per row, so no state carries over. Most paths
 * start by opening the menu, which pauses the board; a dialog opened there takes the menu's place
 * and closes back to it, and only the next close returns to the board. Restart paths also check
 * that one play area is left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/AdRequestCounts.h"
#include "ads/AdsManager.h"
#include "scene/Animations.h"
#include "services/GoogleLeaderBoard.h"
#include "ui/MenuGame.h"
#include "ui/MenuScreen.h"

using tumblor::Director;
using tumblor::MenuScreen;
using tumblor::testing::MenuGame;

namespace {

constexpr const char* kPlayArea = "Tumblor_Tap(Clone)";

// The top panel swaps two buttons: the menu button stands for the board, the close button for
// anything opened over it.
void ExpectPanelClosed(MenuGame& game) {
  EXPECT_TRUE(game.Shown("menuBtn"));
  EXPECT_FALSE(game.Shown("closeBtn"));
}

// A screen a menu entry opened has closed back to the menu, under the top panel's close button.
void ExpectBackInTheMenu(MenuGame& game) {
  EXPECT_TRUE(game.Shown("MenuScreen"));
  EXPECT_FALSE(game.Shown("menuBtn"));
  EXPECT_TRUE(game.Shown("closeBtn"));
}

// Counts requests for an ad, not ads shown. Tests compare it with an earlier reading.
int Interstitials(MenuGame& game) { return game.Ctx().Global<ads::AdRequestCounts>().google.interstitial; }

}  // namespace

// ---- Top panel and menu --------------------------------------------------------------------

TEST(MenuFlow, CloseGoesBackToTheMenuFromWhatItOpenedAndFromTheMenuToTheBoard) {
  struct Case {
    const char* tile;    // empty: the menu itself stays open
    const char* screen;  // what the tile opens in place of the menu
  };
  // A new game for each row, so a screen left open by one row cannot affect the next.
  for (const Case& c : std::vector<Case>{{"", "MenuScreen"},
                                         {"DailyQuest", "QuestScreen"},
                                         {"DailyReward", "RewardScreen"},
                                         {"Record", "recordScreen"},
                                         {"Spin", "SpinScreen"},
                                         {"Star", "rateUsScreen"},
                                         {"Replay", "restartScreen"},
                                         {"Leaderboard", "LeaderboardScreen"}}) {
    SCOPED_TRACE(c.screen);
    MenuGame game;
    game.Press("Menu");
    EXPECT_FALSE(game.Shown("menuBtn"));
    EXPECT_TRUE(game.Shown("closeBtn"));
    if (*c.tile) {
      game.Press(c.tile);
      EXPECT_FALSE(game.Shown("MenuScreen"));
      EXPECT_TRUE(game.Shown(c.screen));
      // The same close button works in two steps: this press goes from the screen to the menu, the
      // one after the block from the menu to the board. The row without a tile needs only the
      // second.
      game.Press("Close");
      EXPECT_FALSE(game.Shown(c.screen));
      ExpectBackInTheMenu(game);
    }
    game.Press("Close");
    ExpectPanelClosed(game);
    for (const char* screen : {"MenuScreen", "RewardScreen", "QuestScreen", "SpinScreen", "recordScreen",
                               "rateUsScreen", "restartScreen", "LeaderboardScreen"})
      EXPECT_FALSE(game.Shown(screen)) << screen;
  }
}

TEST(MenuFlow, SoundPressedTwiceRestoresTheSwitchAndItsPicture) {
  MenuGame game;
  game.Press("Menu");
  auto& menu = *game.Hub().MenuScreen->GetComponent<MenuScreen>();
  ASSERT_TRUE(menu.soundImage);
  // If both pictures were the same, the sprite checks below would prove nothing.
  ASSERT_NE(menu.sfxOn, menu.sfxOff);
  ASSERT_TRUE(game.Hub().isSound);
  EXPECT_EQ(menu.soundImage->sprite, menu.sfxOn);

  game.Press("Sound");
  EXPECT_FALSE(game.Hub().isSound);
  EXPECT_EQ(menu.soundImage->sprite, menu.sfxOff);
  game.Press("Sound");
  EXPECT_TRUE(game.Hub().isSound);
  EXPECT_EQ(menu.soundImage->sprite, menu.sfxOn);
}

TEST(MenuFlow, LeaderboardAsksThePlayServicesAtEachPress) {
  MenuGame game;
  game.Press("Menu");
  int shown = 0;
  // Added before the first press, so the count covers both: 1 after the first and 2 after the
  // second. A request made only when the screen is first created would stop at 1.
  tumblor::GoogleLeaderBoard::ShowLeaderboard().Add([&] { ++shown; });
  game.Press("Leaderboard");
  EXPECT_EQ(shown, 1);
  game.Press("Close");
  game.Press("Leaderboard");
  EXPECT_EQ(shown, 2);
}

// ---- Rate-us dialog ------------------------------------------------------------------------

TEST(MenuFlow, StarThenRateOpensTheGamesOwnStorePageAndClosesThePanel) {
  MenuGame game;
  game.Press("Menu");
  game.Press("Star");
  EXPECT_FALSE(game.Shown("MenuScreen"));
  EXPECT_TRUE(game.Shown("rateUsScreen"));
  game.Press("RATE");
  // Compares the whole list, so a second address opened by the same press would fail too.
  EXPECT_EQ(game.Ctx().GetServices().OpenedUrls(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.tumblor.tumblor"})
      << "the game's own page, not the store's front page";
  EXPECT_FALSE(game.Shown("rateUsScreen"));
  ExpectBackInTheMenu(game);
}

TEST(MenuFlow, StoreAddressIsASettingAndOnlyWebAddressesOpen) {
  struct Case {
    const char* stored;
    std::vector<std::string> opened;
  };
  for (const Case& c : std::vector<Case>{{"https://example.org/tumblor", {"https://example.org/tumblor"}},
                                         {"file:///etc/passwd", {}},
                                         {"intent://store", {}}}) {
    SCOPED_TRACE(c.stored);
    // Stored through the callback, so the setting is in place before the dialog is used.
    MenuGame game([&](platform::Context& ctx) { ctx.Prefs().SetString("StoreUrl", c.stored); });
    game.Press("Menu");
    game.Press("Star");
    game.Press("RATE");
    EXPECT_EQ(game.Ctx().GetServices().OpenedUrls(), c.opened);
    // Ties the log to the result both ways: a refused address must be logged, and an opened one
    // must not be.
    EXPECT_EQ(game.Ctx().GetLog().Contains(std::string("OpenUrl : refused ") + c.stored), c.opened.empty());
    // Refused or not, the dialog closes as after LATER.
    EXPECT_FALSE(game.Shown("rateUsScreen"));
    ExpectBackInTheMenu(game);
  }
}

TEST(MenuFlow, AStoreAddressStoredAsANumberReadsAsAbsentAndTheShippedOneOpens) {
  // A value of the wrong type counts as no setting, so the shipped page opens. This differs from a
  // stored text that is not a web address, which opens nothing.
  MenuGame game([](platform::Context& ctx) { ctx.Prefs().SetInt("StoreUrl", 5); });
  game.Press("Menu");
  game.Press("Star");
  game.Press("RATE");
  EXPECT_EQ(game.Ctx().GetServices().OpenedUrls(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.tumblor.tumblor"});
  EXPECT_TRUE(game.Ctx().GetLog().Contains("StoreUrl : stored as an integer, read as absent"));
}

TEST(MenuFlow, LaterClosesTheDialogWithoutOpeningAnything) {
  MenuGame game;
  game.Press("Menu");
  game.Press("Star");
  game.Press("LATER");
  EXPECT_TRUE(game.Ctx().GetServices().OpenedUrls().empty());
  EXPECT_FALSE(game.Shown("rateUsScreen"));
  ExpectBackInTheMenu(game);
}

// ---- Restart paths -------------------------------------------------------------------------

TEST(MenuFlow, ReplayThenYesLeavesOneNewPlayAreaAndTheStartForm) {
  MenuGame game;
  // Turns false once the object is destroyed, which tells a replaced play area from one that was
  // kept under the same name.
  platform::Ref<platform::GameObject> first(game.Ctx().Find(kPlayArea));
  game.Press("Menu");
  game.Press("Replay");
  EXPECT_FALSE(game.Shown("MenuScreen"));
  EXPECT_TRUE(game.Shown("restartScreen"));
  game.Press("YES");
  // The old area is gone as soon as the press returns, before any further frame is asked for, so
  // two areas never stand side by side here.
  EXPECT_FALSE(first);
  EXPECT_EQ(game.CountShown(kPlayArea), 1);
  EXPECT_TRUE(game.Shown("StartFormScreen"));
  EXPECT_FALSE(game.Shown("restartScreen"));
  EXPECT_FALSE(game.Shown("MenuScreen"));
  // The form takes every tap: the top panel shows no button it would leave out of reach.
  EXPECT_FALSE(game.Shown("menuBtn"));
  EXPECT_FALSE(game.Shown("closeBtn"));
  // The new play area sets itself up as the first one did.
  game.game.Frames(1);
  EXPECT_FALSE(game.game.Controller().IsGameOver());
  EXPECT_TRUE(game.game.Controller().dummyBrick);
  // Leaving the form brings the top panel's menu button back.
  game.Press("Play");
  ExpectPanelClosed(game);
}

TEST(MenuFlow, ReplayThenNoKeepsTheGame) {
  MenuGame game;
  platform::Ref<platform::GameObject> first(game.Ctx().Find(kPlayArea));
  game.Press("Menu");
  game.Press("Replay");
  game.Press("NO");
  // Still the same object, not a new one of the same name.
  EXPECT_TRUE(first);
  EXPECT_EQ(game.CountShown(kPlayArea), 1);
  EXPECT_FALSE(game.Shown("restartScreen"));
  EXPECT_FALSE(game.Shown("StartFormScreen"));
  ExpectBackInTheMenu(game);
}

TEST(MenuFlow, GameOverThenRestartGoesBackToTapToPlayWithOnePlayArea) {
  MenuGame game;
  // Taken as a baseline, because the checks are about requests added from here on, whatever the
  // start has already asked for.
  int before = Interstitials(game);
  game.EndGame();
  ASSERT_TRUE(game.game.Controller().IsGameOver());
  EXPECT_TRUE(game.Shown("gameoverScreen"));
  // The score is seen first: no ad is asked for while the screen is up, through the beat on
  // the full row and once its card has come.
  game.game.Frames(static_cast<int>(std::ceil(tumblor::Animations::kGameOverBeatSeconds * 60)) + 10);
  // The wait is the length of the beat at 60 frames a second, rounded up, plus ten frames for the
  // card.
  EXPECT_EQ(Interstitials(game), before);

  game.Press("RESTART");
  EXPECT_EQ(game.CountShown(kPlayArea), 1);
  EXPECT_TRUE(game.Shown("TapToPlayScreen"));
  EXPECT_FALSE(game.Shown("gameoverScreen"));
  EXPECT_FALSE(game.Shown("StartFormScreen"));
  // The restart press adds exactly one request, and the tap on the cover below adds the second.
  EXPECT_EQ(Interstitials(game), before + 1);
  game.game.Frames(1);
  EXPECT_FALSE(game.game.Controller().IsGameOver());
  // The cover's tap asks again, as always (the frequency cap decides whether it shows).
  game.Press("TapToPlay");
  EXPECT_EQ(Interstitials(game), before + 2);
}

TEST(MenuFlow, VideoButtonAsksTheLivePlayAreaEvenAfterARestart) {
  MenuGame game;
  // Looks the counter up again at each call, so every check sees the current number.
  auto rewarded = [&] { return game.Ctx().Global<ads::AdRequestCounts>().google.rewarded; };
  game.Press("VideoAds");
  EXPECT_EQ(rewarded(), 1);
  game.Press("Menu");
  game.Press("Replay");
  game.Press("YES");
  // Gives the new play area a frame to set itself up before the form is left.
  game.game.Frames(1);
  game.Press("Play");
  game.Press("TapToPlay");
  // The first play area was replaced by the restart. A total of 2 shows that the button reaches
  // the new one and asks once: 1 would mean the press was lost, 3 that it was handled twice.
  game.Press("VideoAds");
  EXPECT_EQ(rewarded(), 2);
}

// ---- Pause ---------------------------------------------------------------------------------

TEST(MenuFlow, OpenMenuHoldsTheAdCoverTimerUntilItCloses) {
  MenuGame game;
  game.Press("Menu");
  EXPECT_EQ(game.Ctx().GetTime().timeScale, 0);
  // Started while time stands still, so the cover's timer has nothing to count yet.
  ads::AdsManager::AdsIsLoadRunning();
  // Three seconds of frames, longer than the cover lasts once time runs: it is still up 60 frames
  // after the close and gone after 130. A timer that ignored the pause would have ended here.
  game.game.Frames(3 * 60);
  EXPECT_TRUE(game.Shown("AdLoading"));

  game.Press("Close");
  EXPECT_EQ(game.Ctx().GetTime().timeScale, 1);
  game.game.Frames(60);
  EXPECT_TRUE(game.Shown("AdLoading"));
  game.game.Frames(70);
  EXPECT_FALSE(game.Shown("AdLoading"));
}

TEST(MenuFlow, DialogsOpenedFromTheMenuKeepTheGamePausedUntilTheBoardIsBack) {
  for (const char* tile : {"Star", "Replay"}) {
    SCOPED_TRACE(tile);
    MenuGame game;
    game.Press("Menu");
    game.Press(tile);
    EXPECT_EQ(game.Ctx().GetTime().timeScale, 0);
    // Each dialog has its own way to decline. The conversion to a string makes this compare text;
    // two plain character pointers would compare addresses.
    game.Press(std::string(tile) == "Star" ? "LATER" : "NO");
    // Closing the dialog must not restart time by itself, because the menu is still open over the
    // board.
    EXPECT_EQ(game.Ctx().GetTime().timeScale, 0) << "back in the menu";
    game.Press("Close");
    EXPECT_EQ(game.Ctx().GetTime().timeScale, 1);
  }
}
