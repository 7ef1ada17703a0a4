#pragma once
// The face of a power-up button: the stock in "Count" while there is one, else the coin price
// ("Diamond" and "Price", whose text the scene sets). It refreshes on every write of its stock,
// through that stock's channel, for as long as it lives.
#include "platform/Component.h"
#include "powers/PowerStock.h"

namespace tumblor {

class PowerStockButton : public platform::Component {
 public:
  void Start() override;
  void Refresh();

 protected:
  explicit PowerStockButton(PowerKind kind) : kind_(kind) {}

 private:
  void Show(const char* child, bool shown);

  PowerKind kind_;
};

}  // namespace tumblor
