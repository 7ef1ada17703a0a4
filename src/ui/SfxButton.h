#pragma once
// The stored sound preference ("Sfx": 1 on, 0 off; absent reads on). It holds the two looks
// of the sound button but does not apply them.
#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

namespace tumblor {

class SfxButton : public platform::Component {
 public:
  struct State {
    std::string snapshot;
    platform::SpritePtr sprite;
  };
  platform::Ref<platform::Image> icon;
  State sfxOn, sfxOff;

  static bool IsOn();
  static void SetIsOn(bool on);
  void ChangeState() { SetIsOn(!IsOn()); }
  void UpdateState() {}
};

}  // namespace tumblor
