/*
 * Brings up the collect pop-up by activating the Director's collect screen, when both exist.
 */
#include "meta/CollectPayout.h"

#include "progress/Director.h"

namespace tumblor {

void CollectPayout::ShowPopup() {
  if (Director* director = Director::Instance())
    if (director->collectScreen) director->collectScreen->SetActive(true);
}

}  // namespace tumblor
