#pragma once
// Keeps another screen out of sight while its own dialog is open: a dialog that opens over a
// cover hides the cover, so that the dialog is seen fully lit and takes the first tap, and the
// cover comes back when the dialog closes. A dialog opened while the target is already hidden
// leaves it hidden.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tumblor {

class HidesWhileOpen : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hidTarget_ = false;
};

}  // namespace tumblor
