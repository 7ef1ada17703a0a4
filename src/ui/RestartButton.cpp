#include "ui/RestartButton.h"

#include "platform/Button.h"
#include "platform/Context.h"
#include "progress/UserProgress.h"

namespace tumblor {

void RestartButton::Start() {
  if (auto* button = GetComponent<platform::Button>()) button->onClick.Add(*this, [this] { Restart(); });
}

void RestartButton::Restart() {
  auto& progress = UserProgress::Current();
  const std::string id = progress.CurrentGameId();
  if (auto state = progress.GetGameState<GameState>(id)) {
    state->SetField({});
    progress.SetGameState(id, state);
    // Kept states reach the disk only when asked; the emptied board must survive a crash too.
    progress.SaveGameState(id);
  }
  progress.Save();
  Ctx().LoadScene(Ctx().SceneName());
}

}  // namespace tumblor
