#pragma once
// The swap button's face: the swap-tool stock, or the price once it is empty.
#include "powers/PowerStockButton.h"

namespace tumblor {

class SettingPower : public PowerStockButton {
 public:
  SettingPower() : PowerStockButton(PowerKind::Swap) {}
  void SettingCallback() { Refresh(); }
};

}  // namespace tumblor
