#include "themes/CoinsCounter.h"

#include "progress/UserProgress.h"

namespace tumblor {

void CoinsCounter::Start() {
  label = GetComponent<platform::Text>();
  OnProgressUpdate();
  subscription = UserProgress::Current().ProgressUpdate.Add([this] { OnProgressUpdate(); });
}

void CoinsCounter::OnProgressUpdate() {
  if (label) label->text = std::to_string(UserProgress::Current().Coins());
}

void CoinsCounter::OnDestroy() {
  if (subscription) UserProgress::Current().ProgressUpdate.Remove(subscription);
}

}  // namespace tumblor
