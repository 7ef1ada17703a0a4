/*
 * Handles the menu and close buttons by switching screens that the Director holds; without a
 * Director, both do nothing.
 */
#include "ui/TopPanel.h"

#include "platform/Context.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"

namespace tumblor {

namespace {
struct TopPanelShared {
  platform::Ref<TopPanel> instance;  // a panel made after a scene reload takes over
};
TopPanelShared& Shared() { return platform::Context::Current().Global<TopPanelShared>(); }
}  // namespace

TopPanel* TopPanel::Instance() { return Shared().instance.Get(); }

void TopPanel::Awake() {
  // Fills only an empty reference, so a second panel does not replace a live one.
  if (!Shared().instance) Shared().instance = this;
}

void TopPanel::Menu() {
  Director* d = Director::Instance();
  if (!d) return;
  ScreenSwitch::Hide(d->menuBtn);
  ScreenSwitch::Show(d->closeBtn);
  ScreenSwitch::Show(d->MenuScreen);
}

void TopPanel::Close() {
  Director* d = Director::Instance();
  if (!d) return;
  // A copy: closing it clears the Director's field.
  const platform::Ref<platform::GameObject> opened = d->openedFromMenu;
  // A screen opened from the menu closes alone and ends the press here; the sweep below runs only
  // when none is active.
  if (opened && opened->ActiveSelf()) {
    ScreenSwitch::Close(opened);
    return;
  }
  ScreenSwitch::Forget(opened);
  for (auto* screen : {&d->MenuScreen, &d->RewardScreen, &d->QuestScreen, &d->SpinScreen, &d->recordScreen})
    ScreenSwitch::Hide(*screen);
  ScreenSwitch::CloseTopPanel();
}

}  // namespace tumblor
