#include "ui/GameOver.h"

#include "ads/AdsManager.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"

namespace tumblor {

// The interstitial comes on the way out, over the cover of the new game: the player has seen
// the score first, and the new game waits behind the cover until the ad has gone.
void GameOver::RESTART() {
  ScreenSwitch::ReplacePlayArea(Ctx());
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->TapToPlayScreen);
  Owner().SetActive(false);
  ads::AdsManager::Interstitial_Google(ads::AdPlace::GameOver);
}

}  // namespace tumblor
