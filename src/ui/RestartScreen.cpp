#include "ui/RestartScreen.h"

#include "progress/Director.h"
#include "progress/ScreenSwitch.h"
#include "progress/UserProgress.h"

namespace tumblor {

void RestartScreen::YES() {
  auto& progress = UserProgress::Current();
  progress.ClearBoard(progress.CurrentGameId());  // the new play area starts on an empty board
  ScreenSwitch::ReplacePlayArea(Ctx());
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->StartFormScreen);
  NO();
}

void RestartScreen::NO() {
  ScreenSwitch::CloseTopPanel();
  Owner().SetActive(false);
}

}  // namespace tumblor
