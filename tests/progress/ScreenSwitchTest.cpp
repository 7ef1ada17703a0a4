// The close rule on a bare hub: a screen opened in the menu's place closes back to the menu,
// one opened with the menu shut (or left by a choice that starts play) closes to the board.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "progress/DirectorScene.h"
#include "progress/ScreenSwitch.h"

using tumblor::ScreenSwitch;
using tumblor::testing::DirectorScene;

TEST(ScreenSwitch, ClosingGoesBackToWhereTheScreenWasOpenedFrom) {
  struct Case {
    const char* name;
    bool menuOpen;  // when the screen is opened
    void (*close)(const platform::Ref<platform::GameObject>&);
    bool backInMenu;
  };
  const Case cases[] = {
      {"from the menu, closed", true, &ScreenSwitch::Close, true},
      {"from the menu, left for the board", true, &ScreenSwitch::CloseToBoard, false},
      {"with the menu shut, closed", false, &ScreenSwitch::Close, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DirectorScene scene;
    auto& director = scene.AddDirector();
    auto& menu = scene.ctx->CreateObject("MenuScreen", &scene.ctx->SceneRoot());
    auto& screen = scene.ctx->CreateObject("QuestScreen", &scene.ctx->SceneRoot());
    screen.SetActive(false);
    menu.SetActive(c.menuOpen);
    director.MenuScreen = &menu;

    ScreenSwitch::OpenFromMenu(&screen);
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(scene.closeBtn->ActiveSelf());
    c.close(&screen);
    EXPECT_FALSE(screen.ActiveSelf());
    EXPECT_EQ(menu.ActiveSelf(), c.backInMenu);
    EXPECT_EQ(scene.closeBtn->ActiveSelf(), c.backInMenu);
    EXPECT_EQ(scene.menuBtn->ActiveSelf(), !c.backInMenu);
    EXPECT_FALSE(director.openedFromMenu) << "forgotten once closed";
  }
}
