#pragma once
// The swap tool, shown as a spanner: the player taps two different bricks, the spanner flies to
// each, the two trade places and merges resolve around both. One use costs a swap tool from the
// stock, or 150 coins once it is empty. Both bricks are checked before anything is paid, and
// input comes back only once the chains around both have finished.
#include <vector>

#include "platform/Routine.h"
#include "powers/PowerTool.h"
#include "progress/AppPathConfig.h"

namespace tumblor {

class SwapTool : public PowerTool {
 public:
  platform::Ref<platform::GameObject> settingAnim;  // the flying spanner picture
  // The chosen bricks, in the order tapped.
  std::vector<platform::Ref<NumberedBrick>> settingSelect;

  SwapTool() : PowerTool(PowerKind::Swap, "Spanner", "Tap 2 block to swap.") {}

  // The swap button's handler.
  void OnTapSetting();
  void ControllTapSetting();
  platform::Routine SettingAnimate();

 protected:
  bool& SelectionFlag() override { return AppPathConfig::SettingTap(); }
  platform::GameObject* ToolPicture() override { return settingAnim.Get(); }
  void OnBrickTapped(platform::Ref<NumberedBrick> brick) override;
  void OnCancelled() override;

 private:
  void StopBlinking();
  void Strike(platform::Ref<NumberedBrick> first, platform::Ref<NumberedBrick> second);
  void Exchange(platform::Ref<NumberedBrick> first, platform::Ref<NumberedBrick> second);
};

}  // namespace tumblor
