/*
 * Handles the menu's taps, largely by handing a screen to ScreenSwitch: either one the Director
 * holds or one set in this component's own fields. The Director is looked up anew at each tap, and
 * without one the entries that need it do nothing. Themes and Transfer also bring the opened
 * screen's content up to date after the switch.
 */
#include "ui/MenuScreen.h"

#include "game/GameController_Tumblor.h"
#include "platform/Context.h"
#include "platform/Languages.h"
#include "platform/Translator.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"
#include "services/GoogleLeaderBoard.h"
#include "ui/TransferScreen.h"

namespace tumblor {

void MenuScreen::DailyQuest() {
  if (Director* d = Director::Instance()) ScreenSwitch::OpenFromMenu(d->QuestScreen);
}

void MenuScreen::Star() {
  if (Director* d = Director::Instance()) ScreenSwitch::OpenFromMenu(d->rateUsScreen);
}

void MenuScreen::DailyReward() {
  if (Director* d = Director::Instance()) ScreenSwitch::OpenFromMenu(d->RewardScreen);
}

void MenuScreen::Sound() {
  Director* d = Director::Instance();
  if (!d) return;
  // The switch itself lives in the Director, so it flips even without a picture; the picture
  // follows the new value.
  d->isSound = !d->isSound;
  if (soundImage) soundImage->sprite = d->isSound ? sfxOn : sfxOff;
}

void MenuScreen::Record() {
  if (Director* d = Director::Instance()) ScreenSwitch::OpenFromMenu(d->recordScreen);
}

void MenuScreen::Leaderboard() { GoogleLeaderBoard::ShowLeaderboard().Invoke(); }

void MenuScreen::Replay() {
  if (Director* d = Director::Instance()) ScreenSwitch::OpenFromMenu(d->restartScreen);
}

// The chooser stands in the menu's place like any other entry's screen; the toggle then
// brings its buttons up to date.
void MenuScreen::Themes() {
  ScreenSwitch::OpenFromMenu(themesScreen);
  if (themesToggle) themesToggle->SetIsOn(true);
}

void MenuScreen::Modes() {
  // An empty name means there is no scene to go to, and the tap does nothing.
  if (!modesScene.empty()) Ctx().LoadScene(modesScene);
}

// The live game's wheel button opens the wheel; it then stands in the menu's place.
void MenuScreen::Spin() {
  if (auto* area = ScreenSwitch::LivePlayArea(Ctx()))
    if (auto* controller = area->GetComponent<GameController_Tumblor>()) controller->Spin();
  // The wheel's screen may still be closed after the call above, so the menu gives up its place
  // only when that screen is active.
  if (Director* d = Director::Instance(); d && d->SpinScreen && d->SpinScreen->ActiveSelf())
    ScreenSwitch::OpenFromMenu(d->SpinScreen);
}

void MenuScreen::Transfer() {
  if (!transferScreen) return;
  ScreenSwitch::OpenFromMenu(transferScreen);
  if (auto* screen = transferScreen->GetComponent<TransferScreen>()) screen->Open();
}

void MenuScreen::Language() { ScreenSwitch::OpenFromMenu(languageScreen); }

void MenuScreen::ShowLanguage() {
  // A language that is not found leaves the caption with the text it had.
  const platform::Language* current = platform::Languages::Find(platform::Translator::Language());
  if (languageName && current) languageName->text = current->name;
}

}  // namespace tumblor
