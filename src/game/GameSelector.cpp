/*
 * Builds the controller of the page shown and sets the display around it to match whether the
 * player owns that mode. Page clicks, purchases and restarts all go through UpdateCurrentGame,
 * which has MakeCurrentGame replace the controller and then raises PageShown. Layout changes go to
 * the controller's field animator as triggers, with the pending ones reset first. Time is stopped
 * through the shared time scale, and stoppedTime remembers that so OnDestroy can undo it.
 */
#include "game/GameSelector.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Context.h"
#include "progress/StoredKeys.h"
#include "progress/UserProgress.h"

namespace tumblor {

namespace {
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// For a component the object it sits on is switched, so the whole display goes and not just the
// component.
template <class T>
void SetShown(const platform::Ref<T>& component, bool shown) {
  if (component) component->Owner().SetActive(shown);
}
}  // namespace

void GameSelector::Awake() {
  // Without presets no click handler is added and no controller is made; the other methods check
  // NavigationEnabled or currentGame for this case.
  if (!HasPresets()) {
    SetShown(navigation, false);
    for (auto* button : {next.Get(), previous.Get()})
      if (button) button->interactable = false;
    return;
  }
  currentGameIndex = StartPage();
  UpdateCurrentGame();
  if (next) next->onClick.Add(*this, [this] { OnNextClick(); });
  if (previous) previous->onClick.Add(*this, [this] { OnPreviousClick(); });
  if (monetizeButton) monetizeButton->PurchaseComplete.Add(*this, [this] { OnGamePurchased(); });
}

bool GameSelector::HasPresets() {
  if (!gamePresets.empty()) return true;
  Ctx().GetLog().Error("GameSelector : " + (presetsError.empty() ? std::string("no game presets") : presetsError));
  return false;
}

int GameSelector::StartPage() const {
  auto pageOf = [this](const std::string& name) {
    auto found = std::find_if(gamePresets.begin(), gamePresets.end(),
                              [&](const GamePreset& preset) { return preset.name == name; });
    return found == gamePresets.end() ? -1 : static_cast<int>(found - gamePresets.begin());
  };
  // The player's current game comes first, then the page the selector last showed. A name that is
  // no longer among the presets gives -1 and falls through, in the end to page 0.
  int page = pageOf(UserProgress::Of(Ctx()).CurrentGameId());
  if (page < 0) page = pageOf(StoredKeys::ReadText(Ctx(), StoredKeys::SelectorGame).value_or(""));
  return std::max(page, 0);
}

void GameSelector::UpdateCurrentGame() {
  if (!NavigationEnabled()) return;
  MakeCurrentGame();
  PageShown.Invoke();
}

void GameSelector::MakeCurrentGame() {
  auto& ctx = Ctx();
  // The old controller goes before the new one is made, so two modes never stand side by side.
  if (currentGame) ctx.Destroy(&currentGame->Owner());
  const GamePreset& preset = gamePresets[currentGameIndex];
  currentGame = ctx.Instantiate<BaseGameController>(preset.gameTemplate, gameParent ? gameParent.Get() : &Owner());
  if (!currentGame) {
    ctx.GetLog().Error("GameSelector : no game controller in template " + preset.gameTemplate);
    return;
  }
  platform::GameObject* object = &currentGame->Owner();
  // Named before it starts: the name is the mode's game id.
  object->SetName(preset.name);
  preset.ApplyTo(*currentGame);
  StoredKeys::Write(ctx, StoredKeys::SelectorGame, preset.name);
  if (title) title->text = preset.name;
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOn(static_cast<int>(i) == currentGameIndex);
  // MaximizeCurrentGame reads this display's active state to tell whether the game is over, so a
  // new game must begin with it hidden.
  SetShown(gameOver, false);
  // Must follow SetName: IsOwned looks the purchase up by the new object's name.
  bool owned = IsOwned();
  SetTimeRunning(owned);
  SetShown(priceLabel, !owned);
  SetShown(monetizeButton, !owned);
  SetShown(fieldBlocker, !owned);
  SetShown(restartButton, owned);
  if (owned) {
    currentGame->GameOver.Add(*this, [this] { OnGameOver(); });
    return;
  }
  if (priceLabel) priceLabel->SetPrice(preset.name, preset.price);
  ResetTriggers();
  Fire(MiddleField);
  // Last: a price already covered completes the purchase here and remakes the mode.
  if (monetizeButton) monetizeButton->SetPrice(preset.name, preset.price);
}

bool GameSelector::IsOwned() const {
  if (!NavigationEnabled() || !currentGame) return false;
  return gamePresets[currentGameIndex].price.IsFree() ||
         UserProgress::Of(Ctx()).IsItemPurchased(currentGame->Owner().Name());
}

void GameSelector::OnNextClick() {
  if (!NavigationEnabled()) return;
  // Wraps at the end: with 3 presets, page 2 goes to (2 + 1) % 3 = 0. OnPreviousClick wraps the
  // other way, from 0 to 2.
  currentGameIndex = (currentGameIndex + 1) % static_cast<int>(gamePresets.size());
  UpdateCurrentGame();
}

void GameSelector::OnPreviousClick() {
  if (!NavigationEnabled()) return;
  currentGameIndex = currentGameIndex - 1 < 0 ? static_cast<int>(gamePresets.size()) - 1 : currentGameIndex - 1;
  UpdateCurrentGame();
}

void GameSelector::OnGamePurchased() {
  if (!NavigationEnabled()) return;
  // The purchase is reported before the page is remade, because MakeCurrentGame asks IsOwned again
  // to choose between the locked and the playing display.
  UserProgress::Of(Ctx()).OnItemPurchased(gamePresets[currentGameIndex].name);
  UpdateCurrentGame();
}

void GameSelector::OnGameOver() {
  ResetTriggers();
  Fire(MiddleField);
  SetShown(fieldBlocker, true);
  SetShown(restartButton, false);
  SetShown(gameOver, true);
}

void GameSelector::MinimizeCurrentGame(bool value) {
  if (!value) {
    MaximizeCurrentGame();
    return;
  }
  SetTimeRunning(false);
  ResetTriggers();
  Fire(SmallField);
  SetShown(navigation, false);
  SetShown(restartButton, false);
}

void GameSelector::MaximizeCurrentGame() {
  // A finished game must come back from the small layout as finished, not as playable, even though
  // the mode is owned.
  bool over = gameOver && gameOver->ActiveSelf();
  ResetTriggers();
  SetShown(navigation, true);
  if (IsOwned() && !over) {
    SetTimeRunning(true);
    Fire(BigField);
    SetShown(restartButton, true);
    return;
  }
  // Time is not started on this path. For a finished game that was minimised, MakeCurrentGame
  // starts it again when the mode is restarted.
  Fire(MiddleField);
  SetShown(fieldBlocker, true);
}

// A trigger can stay pending until a transition uses it, so all three are cleared before the next
// is fired; otherwise an older layout could still play afterwards.
void GameSelector::ResetTriggers() {
  if (!currentGame || !currentGame->fieldAnimator) return;
  for (const char* trigger : {BigField, MiddleField, SmallField}) currentGame->fieldAnimator->ResetTrigger(trigger);
}

void GameSelector::Fire(const char* trigger) {
  if (currentGame && currentGame->fieldAnimator) currentGame->fieldAnimator->SetTrigger(trigger);
}

void GameSelector::RestartCurrentGame() {
  if (!currentGame) return;
  // The board is dropped before the mode is remade, so that the new controller does not find the
  // old game under its name.
  UserProgress::Of(Ctx()).ClearBoard(currentGame->Owner().Name());
  UpdateCurrentGame();
}

void GameSelector::SetTimeRunning(bool running) {
  Ctx().GetTime().timeScale = running ? 1.0f : 0.0f;
  stoppedTime = !running;
}

void GameSelector::OnDestroy() {
  // Only a stop made here is undone; a time scale set elsewhere is left alone.
  if (stoppedTime) Ctx().GetTime().timeScale = 1;
}

}  // namespace tumblor
