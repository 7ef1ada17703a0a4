#pragma once
// The hammer button's face: the hammer stock, or the price once it is empty.
#include "powers/PowerStockButton.h"

namespace tumblor {

class HammerPower : public PowerStockButton {
 public:
  HammerPower() : PowerStockButton(PowerKind::Hammer) {}
  void HammerCallback() { Refresh(); }
};

}  // namespace tumblor
