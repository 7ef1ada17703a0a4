/*
 * Ties a restart to the click of the button found beside this component.
 */
#include "ui/RestartButton.h"

#include "platform/Button.h"
#include "platform/Context.h"
#include "progress/UserProgress.h"

namespace tumblor {

void RestartButton::Start() {
  if (auto* button = GetComponent<platform::Button>()) button->onClick.Add(*this, [this] { Restart(); });
}

void RestartButton::Restart() {
  auto& progress = UserProgress::Of(Ctx());
  progress.ClearBoard(progress.CurrentGameId());
  // Saved before the reload, so that the emptied board is what the new scene finds.
  progress.Save();
  Ctx().LoadScene(Ctx().SceneName());
}

}  // namespace tumblor
