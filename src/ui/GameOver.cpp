#include "ui/GameOver.h"

#include "ads/AdsManager.h"
#include "game/BaseGameController.h"
#include "platform/Context.h"
#include "progress/Director.h"
#include "progress/ScreenSwitch.h"

namespace tumblor {

// The interstitial comes on the way out, over the cover of the new game: the player has seen
// the score first, and the new game waits behind the cover until the ad has gone.
void GameOver::RESTART() {
  ScreenSwitch::ReplacePlayArea(Ctx());
  if (Director* d = Director::Instance()) ScreenSwitch::Show(d->TapToPlayScreen);
  Owner().SetActive(false);
  ads::AdsManager::Interstitial_Google(ads::AdPlace::GameOver);
}

void GameOver::OnEnable() {
  // The card is hidden already (it leaves with the screen); the veil would dim the row.
  if (veil) veil->SetActive(false);
  BlinkTopRow();
  beatLeft_ = beatSeconds;
  if (beatLeft_ <= 0) ShowCard();
}

void GameOver::Update() {
  if (beatLeft_ <= 0) return;
  beatLeft_ -= Ctx().GetTime().unscaledDeltaTime;
  if (beatLeft_ <= 0) ShowCard();
}

void GameOver::OnDisable() {
  beatLeft_ = 0;
  StopBlinking();
  // Its own fade draws it leaving with the screen, as any dialog's card; hidden, it arrives
  // anew, after the beat, at the next game over.
  if (card) card->SetActive(false);
}

void GameOver::BlinkTopRow() {
  auto* board = dynamic_cast<BaseGameController*>(PlayArea::Find(Ctx()));
  if (!board) return;
  const int top = board->bricksCount.y - 1;
  for (int x = 0; x < board->bricksCount.x; ++x)
    if (NumberedBrick* brick = board->BrickAt({x, top})) {
      brick->DoBlinkingAnimation();
      blinking_.emplace_back(*brick);
    }
}

void GameOver::StopBlinking() {
  for (auto& brick : blinking_)
    if (brick) brick->DoStopBlinking();
  blinking_.clear();
}

void GameOver::ShowCard() {
  beatLeft_ = 0;
  StopBlinking();
  if (veil) veil->SetActive(true);
  if (card) card->SetActive(true);
}

}  // namespace tumblor
