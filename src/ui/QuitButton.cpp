/*
 * Makes a click on the object's button, if it has one, quit through the platform services.
 */
#include "ui/QuitButton.h"

#include "platform/Button.h"
#include "platform/Context.h"

namespace tumblor {

void QuitButton::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.Add(*this, [this] { Ctx().GetServices().Quit(); });
}

}  // namespace tumblor
