/*
 * Answers the not-enough-coins event with a toast and, while the offer is visible, a nudge.
 */
#include "ui/CoinToasts.h"

#include "progress/EventManager.h"
#include "ui/ShowToast.h"

namespace tumblor {

void CoinToasts::Awake() {
  EventManager::AddListener_NotEnoughCoins(*this, [this] {
    ShowToast::Toast().Invoke(kNotEnoughCoins);
    if (offer && offer->Owner().ActiveInHierarchy()) offer->SetTrigger("Nudge");
  });
}

}  // namespace tumblor
