/*
 * Carries out the menu's button presses, mostly by showing one of the Director's screens and
 * hiding the menu. Where Director::Instance() is null, the steps that need its screens are
 * skipped. Themes, Modes and Spin go through a toggle, a scene load and the live play area
 * instead.
 */
#include "ui/MenuScreen.h"

#include "game/GameController_Tumblor.h"
#include "platform/Context.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"
#include "services/GoogleLeaderBoard.h"

namespace tumblor {

void MenuScreen::DailyQuest() {
  if (Director* d = Director::Instance()) {
    ScreenSwitch::Show(d->QuestScreen);
    ScreenSwitch::Hide(d->MenuScreen);
  }
}

void MenuScreen::Star() {
  if (Director* d = Director::Instance()) {
    ScreenSwitch::Hide(d->MenuScreen);
    ScreenSwitch::Show(d->rateUsScreen);
  }
}

void MenuScreen::DailyReward() {
  if (Director* d = Director::Instance()) {
    ScreenSwitch::Show(d->RewardScreen);
    ScreenSwitch::Hide(d->MenuScreen);
  }
}

void MenuScreen::Sound() {
  Director* d = Director::Instance();
  if (!d) return;
  // The switch flips even when no image is set; the sprite then follows the new value.
  d->isSound = !d->isSound;
  if (soundImage) soundImage->sprite = d->isSound ? sfxOn : sfxOff;
}

void MenuScreen::Record() {
  if (Director* d = Director::Instance()) {
    ScreenSwitch::Show(d->recordScreen);
    ScreenSwitch::Hide(d->MenuScreen);
  }
}

void MenuScreen::Leaderboard() { GoogleLeaderBoard::ShowLeaderboard().Invoke(); }

void MenuScreen::Replay() {
  if (Director* d = Director::Instance()) {
    ScreenSwitch::Hide(d->MenuScreen);
    ScreenSwitch::Show(d->restartScreen);
  }
}

// The chooser covers the top bar, so the bar goes back to its closed state under it.
void MenuScreen::Themes() {
  if (Director* d = Director::Instance()) ScreenSwitch::Hide(d->MenuScreen);
  ScreenSwitch::CloseTopPanel();
  if (themesToggle) themesToggle->SetIsOn(true);
}

void MenuScreen::Modes() {
  // With no scene name set, the press does nothing.
  if (!modesScene.empty()) Ctx().LoadScene(modesScene);
}

void MenuScreen::Spin() {
  if (Director* d = Director::Instance()) ScreenSwitch::Hide(d->MenuScreen);
  // Looked up at each press, because a restart replaces the play area and a kept pointer would go
  // stale.
  if (auto* area = ScreenSwitch::LivePlayArea(Ctx()))
    if (auto* controller = area->GetComponent<GameController_Tumblor>()) controller->Spin();
}

}  // namespace tumblor
