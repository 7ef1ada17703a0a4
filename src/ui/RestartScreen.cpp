#include "ui/RestartScreen.h"

#include "progress/Director.h"
#include "progress/ScreenSwitch.h"

namespace tumblor {

void RestartScreen::YES() {
  ScreenSwitch::ReplacePlayArea(Ctx());
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->StartFormScreen);
  NO();
}

void RestartScreen::NO() {
  ScreenSwitch::CloseTopPanel();
  Owner().SetActive(false);
}

}  // namespace tumblor
