/*
 * Moves between the menu, its screens and the board by toggling objects the Director holds.
 * OpenFromMenu records the screen and whether the menu was showing; Close uses that record to
 * choose between menu and board, and Forget clears it.
 */
#include "progress/ScreenSwitch.h"

#include "platform/Context.h"
#include "progress/Director.h"

namespace tumblor {

void ScreenSwitch::SetShown(const platform::Ref<platform::GameObject>& screen, bool shown) {
  if (screen) screen->SetActive(shown);
}

void ScreenSwitch::CloseTopPanel() {
  Director* director = Director::Instance();
  if (!director) return;
  Hide(director->closeBtn);
  Show(director->menuBtn);
}

void ScreenSwitch::OpenFromMenu(const platform::Ref<platform::GameObject>& screen) {
  Director* director = Director::Instance();
  if (!director) return;
  // Read before the menu is hidden below; afterwards ActiveSelf would be false and Close would go
  // to the board.
  director->backToMenu = director->MenuScreen && director->MenuScreen->ActiveSelf();
  director->openedFromMenu = screen;
  Hide(director->MenuScreen);
  Hide(director->menuBtn);
  Show(director->closeBtn);
  Show(screen);
}

bool ScreenSwitch::ReturnsToMenu(const platform::Ref<platform::GameObject>& screen) {
  Director* director = Director::Instance();
  return director && screen && director->openedFromMenu == screen && director->backToMenu;
}

void ScreenSwitch::Close(const platform::Ref<platform::GameObject>& screen) {
  // Must be asked before Forget, which clears the record it reads.
  const bool backToMenu = ReturnsToMenu(screen);
  Forget(screen);
  Hide(screen);
  if (!backToMenu) {
    CloseTopPanel();
    return;
  }
  if (Director* director = Director::Instance()) Show(director->MenuScreen);
}

void ScreenSwitch::CloseToBoard(const platform::Ref<platform::GameObject>& screen) {
  Forget(screen);
  Hide(screen);
  CloseTopPanel();
}

void ScreenSwitch::Forget(const platform::Ref<platform::GameObject>& screen) {
  Director* director = Director::Instance();
  // Closing some other screen leaves the record alone, so the screen opened from the menu can
  // still return there.
  if (!director || director->openedFromMenu != screen) return;
  director->openedFromMenu = {};
  director->backToMenu = false;
}

platform::GameObject* ScreenSwitch::LivePlayArea(platform::Context& ctx) { return ctx.Find(kLivePlayArea); }

void ScreenSwitch::ReplacePlayArea(platform::Context& ctx) {
  ctx.Destroy(LivePlayArea(ctx));
  if (Director* director = Director::Instance()) director->InstantiatePlayArea();
}

}  // namespace tumblor
