#include "ui/CoinToasts.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "progress/EventManager.h"
#include "ui/ShowToast.h"

namespace tumblor {

void CoinToasts::Awake() {
  EventManager::AddListener_NotEnoughCoins(*this, [this] {
    ShowToast::Toast().Invoke(kNotEnoughCoins);
    for (const auto& offer : offers)
      if (offer && Reachable(*offer)) {
        offer->SetTrigger("Nudge");
        return;
      }
  });
}

// A tap on the button's middle would land on it, not on something drawn over it.
bool CoinToasts::Reachable(const platform::Animator& offer) const {
  platform::GameObject& button = offer.Owner();
  if (!button.ActiveInHierarchy()) return false;
  platform::GameObject* top = platform::EventSystem::ObjectAt(Ctx(), button.Rect().LocalToWorld().Apply({0, 0}));
  return top && (top == &button || top->IsChildOf(button));
}

}  // namespace tumblor
