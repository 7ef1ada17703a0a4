#pragma once
// The menu's buttons: each opens one screen in place of the menu, except Sound, which flips the
// run's sound switch, Leaderboard, which asks the play services for their board, and Modes,
// which loads the scene of the other game modes. Spin opens the reward wheel through the live
// play area's wheel button. Every screen an entry opens stands in the menu's place, and its
// close brings the menu back (ScreenSwitch). Language moves to the next language: every open
// screen is re-texted at once.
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
  platform::Ref<platform::Text> languageName;    // the language entry's caption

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
  // The next of the languages the game speaks, kept as the player's choice.
  void NextLanguage();

  void OnEnable() override { ShowLanguage(); }

 private:
  void ShowLanguage();
};

}  // namespace tumblor
