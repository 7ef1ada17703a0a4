/*
 * Hooks the click of the object's button to LinkOpener, reading address and key at each press.
 */
#include "ui/OpenUrlButton.h"

#include "platform/Button.h"
#include "ui/LinkOpener.h"

namespace tumblor {

void OpenUrlButton::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.Add(*this, [this] { LinkOpener::Open(Ctx(), urlKey, url); });
}

}  // namespace tumblor
