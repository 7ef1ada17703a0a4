/*
 * Sets the words before starting the Flourish on the same object; without one, only the text
 * changes.
 */
#include "ui/Cheer.h"

#include "ui/Flourish.h"

namespace tumblor {

void Cheer::Play(std::string headlineText, std::string detailText) {
  if (headline) headline->text = std::move(headlineText);
  if (detail) detail->text = std::move(detailText);
  if (auto* flourish = GetComponent<Flourish>()) flourish->Play();
}

}  // namespace tumblor
