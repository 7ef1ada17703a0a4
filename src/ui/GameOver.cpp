#include "ui/GameOver.h"

#include "ads/AdsManager.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"

namespace tumblor {

void GameOver::OnEnable() { ads::AdsManager::Interstitial_Google(nullptr); }

void GameOver::RESTART() {
  ScreenSwitch::ReplacePlayArea(Ctx());
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->TapToPlayScreen);
  Owner().SetActive(false);
}

}  // namespace tumblor
