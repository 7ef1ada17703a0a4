/*
 * Ties a content object's visibility to a toggle, with missing references skipped.
 */
#include "themes/Panel.h"

namespace tumblor {

void Panel::Show() {
  if (content) content->SetActive(true);
}

void Panel::Hide() {
  if (content) content->SetActive(false);
}

void Panel::OnOptionsToggleClick(bool value) {
  if (value)
    Show();
  else
    Hide();
}

void Panel::SetUp() {
  if (showToggle) showToggle->onValueChanged.Add(*this, [this](bool value) { OnOptionsToggleClick(value); });
  for (auto& button : hideButtons) {
    if (!button) continue;
    button->onClick.Add(*this, [this] {
      // Goes through the toggle instead of calling Hide, so the toggle does not stay on over
      // hidden content.
      if (showToggle) showToggle->SetIsOn(false);
    });
  }
}

}  // namespace tumblor
