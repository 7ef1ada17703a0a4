/*
 * Switches a power-up button between its stock count and its coin price, reading the stock anew at
 * each refresh rather than taking it from the event.
 */
#include "powers/PowerStockButton.h"

#include <string>

#include "platform/Text.h"
#include "progress/EventManager.h"

namespace tumblor {

void PowerStockButton::Start() {
  // The channels report later writes only, so the first face has to be drawn here.
  Refresh();
  auto refresh = [this] { Refresh(); };
  if (kind_ == PowerKind::Hammer)
    EventManager::AddListener_Hammer(*this, refresh);
  else
    EventManager::AddListener_Setting(*this, refresh);
}

void PowerStockButton::Refresh() {
  std::int32_t stock = PowerStock::Of(kind_);
  Show("Diamond", stock == 0);
  Show("Price", stock == 0);
  Show("Count", stock != 0);
  // At zero the old number stays in the text, unseen because "Count" is hidden.
  if (platform::GameObject* count = Owner().FindChild("Count"); count && stock != 0)
    if (auto* text = count->GetComponent<platform::Text>()) text->text = std::to_string(stock);
}

void PowerStockButton::Show(const char* child, bool shown) {
  if (platform::GameObject* object = Owner().FindChild(child)) object->SetActive(shown);
}

}  // namespace tumblor
