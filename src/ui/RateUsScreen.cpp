/*
 * Opens the store address and closes the dialog, even if LinkOpener refuses the address.
 */
#include "ui/RateUsScreen.h"

#include "progress/ScreenSwitch.h"
#include "ui/LinkOpener.h"

namespace tumblor {

void RateUsScreen::RATE() {
  LinkOpener::Open(Ctx(), storeUrlKey, storeUrl);
  LATER();
}

void RateUsScreen::LATER() { ScreenSwitch::Close(Owner()); }

}  // namespace tumblor
