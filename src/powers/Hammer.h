#pragma once
// The hammer: the player taps one brick, the hammer flies to it and strikes, the brick is gone,
// the bricks above fall into the gap and what that brings together merges. One use costs a
// hammer from the stock, or 100 coins once it is empty.
#include "platform/Routine.h"
#include "powers/PowerTool.h"
#include "progress/AppPathConfig.h"

namespace tumblor {

class Hammer : public PowerTool {
 public:
  platform::Ref<platform::GameObject> hammerAnim;  // the flying hammer picture

  Hammer() : PowerTool(PowerKind::Hammer, "Hammer", "Tap block to remove.") {}

  // The hammer button's handler.
  void OnTapHammer() { BeginSelection(); }
  void ControllSetting(platform::Ref<NumberedBrick> g);
  platform::Routine HammerAnimate(platform::Ref<NumberedBrick> g);

 protected:
  bool& SelectionFlag() override { return AppPathConfig::HammerTap(); }
  platform::GameObject* ToolPicture() override { return hammerAnim.Get(); }
  void OnBrickTapped(platform::Ref<NumberedBrick> brick) override { ControllSetting(brick); }

 private:
  void Strike(platform::Ref<NumberedBrick> g, Coords cell);
};

}  // namespace tumblor
