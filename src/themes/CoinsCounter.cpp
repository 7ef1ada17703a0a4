/*
 * Finds its text component at start, writes the coin balance once, then rewrites it at each
 * progress update.
 */
#include "themes/CoinsCounter.h"

#include "progress/UserProgress.h"

namespace tumblor {

void CoinsCounter::Start() {
  label = GetComponent<platform::Text>();
  OnProgressUpdate();
  UserProgress::Of(Ctx()).ProgressUpdate.Add(*this, [this] { OnProgressUpdate(); });
}

void CoinsCounter::OnProgressUpdate() {
  if (label) label->text = std::to_string(UserProgress::Of(Ctx()).Coins());
}

}  // namespace tumblor
