#pragma once
// The menu's buttons: each opens one screen in place of the menu, except Sound, which flips the
// run's sound switch, and Leaderboard, which asks the play services for their board. Spin opens
// the reward wheel through the live play area's wheel button.
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

namespace tumblor {

class MenuScreen : public platform::Component {
 public:
  platform::Ref<platform::Image> soundImage;
  platform::SpritePtr sfxOn, sfxOff;

  void DailyQuest();
  void Star();
  void DailyReward();
  void Sound();
  void Record();
  void Leaderboard();
  void Replay();
  void Spin();
};

}  // namespace tumblor
