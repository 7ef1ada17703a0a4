#include "ui/RateUsScreen.h"

#include "ui/LinkOpener.h"
#include "ui/ScreenSwitch.h"

namespace tumblor {

void RateUsScreen::RATE() {
  LinkOpener::Open(Ctx(), storeUrlKey, storeUrl);
  LATER();
}

void RateUsScreen::LATER() {
  ScreenSwitch::CloseTopPanel();
  Owner().SetActive(false);
}

}  // namespace tumblor
