#include "ui/TopPanel.h"

#include "platform/Context.h"
#include "progress/Director.h"

namespace tumblor {

namespace {
struct TopPanelShared {
  platform::Ref<TopPanel> instance;  // a panel made after a scene reload takes over
};
TopPanelShared& Shared() { return platform::Context::Current().Global<TopPanelShared>(); }

void SetShown(platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

TopPanel* TopPanel::Instance() { return Shared().instance.Get(); }

void TopPanel::Awake() {
  if (!Shared().instance) Shared().instance = this;
}

void TopPanel::Menu() {
  Director* d = Director::Instance();
  if (!d) return;
  SetShown(d->menuBtn, false);
  SetShown(d->closeBtn, true);
  SetShown(d->MenuScreen, true);
}

void TopPanel::Close() {
  Director* d = Director::Instance();
  if (!d) return;
  SetShown(d->menuBtn, true);
  SetShown(d->closeBtn, false);
  for (auto* screen : {&d->MenuScreen, &d->RewardScreen, &d->QuestScreen, &d->SpinScreen, &d->recordScreen})
    SetShown(*screen, false);
}

}  // namespace tumblor
