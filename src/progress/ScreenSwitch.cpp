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
  const bool fromMenu = director->MenuScreen && director->MenuScreen->ActiveSelf();
  Hide(director->MenuScreen);
  director->openedFromMenu = fromMenu ? screen : platform::Ref<platform::GameObject>();
  Hide(director->menuBtn);
  Show(director->closeBtn);
  Show(screen);
}

bool ScreenSwitch::ReturnsToMenu(const platform::Ref<platform::GameObject>& screen) {
  Director* director = Director::Instance();
  return director && screen && director->openedFromMenu == screen;
}

void ScreenSwitch::Close(const platform::Ref<platform::GameObject>& screen) {
  if (!ReturnsToMenu(screen)) {
    CloseToBoard(screen);
    return;
  }
  Director* director = Director::Instance();
  director->openedFromMenu = {};
  Hide(screen);
  Show(director->MenuScreen);
}

void ScreenSwitch::CloseToBoard(const platform::Ref<platform::GameObject>& screen) {
  if (Director* director = Director::Instance(); director && director->openedFromMenu == screen)
    director->openedFromMenu = {};
  Hide(screen);
  CloseTopPanel();
}

platform::GameObject* ScreenSwitch::LivePlayArea(platform::Context& ctx) { return ctx.Find(kLivePlayArea); }

void ScreenSwitch::ReplacePlayArea(platform::Context& ctx) {
  ctx.Destroy(LivePlayArea(ctx));
  if (Director* director = Director::Instance()) director->InstantiatePlayArea();
}

}  // namespace tumblor
