/*
 * Hides the target on enable and shows it again on disable only if this component hid it.
 */
#include "ui/HidesWhileOpen.h"

namespace tumblor {

void HidesWhileOpen::OnEnable() {
  hidTarget_ = target && target->ActiveSelf();
  if (hidTarget_) target->SetActive(false);
}

void HidesWhileOpen::OnDisable() {
  if (hidTarget_ && target) target->SetActive(true);
  hidTarget_ = false;
}

}  // namespace tumblor
