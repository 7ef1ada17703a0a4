#pragma once
// The top panel: the menu button opens the menu, the close button closes whatever screen is
// open, back to where it was opened from (ScreenSwitch).
#include "platform/Component.h"

namespace tumblor {

class TopPanel : public platform::Component {
 public:
  static TopPanel* Instance();

  void Menu();
  void Close();
  void Awake() override;
};

}  // namespace tumblor
