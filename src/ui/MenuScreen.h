#pragma once
// The menu's buttons: each opens one screen in place of the menu, except Sound, which flips the
// run's sound switch, Leaderboard, which asks the play services for their board, and Modes,
// which loads the scene of the other game modes. Spin opens the reward wheel through the live
// play area's wheel button; Transfer, the dialog of transfer codes. Every screen an entry opens
// stands in the menu's place, and its close brings the menu back (ScreenSwitch). Language opens
// the list of languages, named each in its own.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace tumblor {

class MenuScreen : public platform::Component {
 public:
  platform::Ref<platform::Image> soundImage;
  platform::SpritePtr sfxOn, sfxOff;
  platform::Ref<platform::Toggle> themesToggle;  // shows the theme chooser
  platform::Ref<platform::GameObject> themesScreen;  // what it shows
  std::string modesScene;                        // the scene of the game selector
  platform::Ref<platform::GameObject> transferScreen;  // its TransferScreen moves progress
  platform::Ref<platform::Text> languageName;    // the language entry's caption
  platform::Ref<platform::GameObject> languageScreen;  // what the language entry opens

  void DailyQuest();
  void Star();
  void DailyReward();
  void Sound();
  void Record();
  void Leaderboard();
  void Replay();
  void Themes();
  void Modes();
  void Spin();
  void Transfer();
  void Language();

  // The entry names the language in use, so a return from the language screen shows the new one.
  void OnEnable() override { ShowLanguage(); }

 private:
  void ShowLanguage();
};

}  // namespace tumblor
