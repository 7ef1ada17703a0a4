/*
 * Turns the settings store's save trouble into a toast, by callback at each change and once at
 * start for trouble that is already there.
 */
#include "ui/SaveToasts.h"

#include "platform/Context.h"
#include "ui/ShowToast.h"

namespace tumblor {

void SaveToasts::Awake() {
  Ctx().Prefs().SaveTroubleChanged.Add(*this, [](platform::Settings::SaveTrouble trouble) { Tell(trouble); });
}

void SaveToasts::Start() { Tell(Ctx().Prefs().Trouble()); }

void SaveToasts::Tell(platform::Settings::SaveTrouble trouble) {
  using Trouble = platform::Settings::SaveTrouble;
  switch (trouble) {
    case Trouble::DiskFull: ShowToast::Toast().Invoke(kDiskFull); break;
    case Trouble::CannotWrite: ShowToast::Toast().Invoke(kCannotWrite); break;
    case Trouble::AnotherCopy: ShowToast::Toast().Invoke(kAnotherCopy); break;
    // Trouble that has cleared is not announced.
    case Trouble::None: break;
  }
}

}  // namespace tumblor
