#include "ui/RestartScreen.h"

#include "progress/Director.h"
#include "progress/ScreenSwitch.h"
#include "progress/UserProgress.h"

namespace tumblor {

// The new game starts from the board, not the menu: the form comes once the dialog has gone.
void RestartScreen::YES() {
  auto& progress = UserProgress::Of(Ctx());
  progress.ClearBoard(progress.CurrentGameId());  // the new play area starts on an empty board
  ScreenSwitch::ReplacePlayArea(Ctx());
  ScreenSwitch::CloseToBoard(Owner());
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->StartFormScreen);
}

void RestartScreen::NO() { ScreenSwitch::Close(Owner()); }

}  // namespace tumblor
