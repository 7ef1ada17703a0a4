#pragma once
// Pages through the game modes on offer and keeps exactly one mode's controller alive: the one
// of the page shown. A mode the player does not own is shown smaller behind a blocker, with
// time stopped, its price and the unlock button; once owned it is played full size.
//
//   Locked     time stopped, "Middle" layout, blocker, price and unlock shown, restart hidden
//   Playing    owned, time running, restart shown ("Big" layout after a maximise)
//   Over       owned, game over reported: "Middle" layout, blocker and game-over display
//   Minimised  time stopped, "Small" layout, navigation and restart hidden
// A page change or an unlock always makes a new controller. Time stopped here is started
// again when the selector goes (a scene change must not leave the game frozen).
#include <string>
#include <vector>

#include "game/BaseGameController.h"
#include "game/GamePreset.h"
#include "platform/Button.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "themes/MonetizeButton.h"
#include "themes/PriceLabel.h"

namespace tumblor {

class GameSelector : public platform::Component {
 public:
  static constexpr const char* BigField = "Big";
  static constexpr const char* MiddleField = "Middle";
  static constexpr const char* SmallField = "Small";

  std::vector<GamePreset> gamePresets;
  std::string presetsError;  // why gamePresets is empty, when it was read from a file
  platform::Ref<platform::GameObject> navigation;
  platform::Ref<platform::GameObject> fieldBlocker;
  platform::Ref<platform::Button> next, previous;
  std::vector<platform::Ref<platform::Toggle>> toggles;
  platform::Ref<platform::GameObject> restartButton;
  platform::Ref<PriceLabel> priceLabel;
  platform::Ref<MonetizeButton> monetizeButton;
  platform::Ref<platform::GameObject> gameOver;
  platform::Ref<platform::GameObject> gameParent;  // where a mode's play area is made
  platform::Ref<platform::Text> title;             // shows the mode's name
  int currentGameIndex = 0;
  platform::Ref<BaseGameController> currentGame;
  // Raised each time a page's mode has been made anew: on every page change, unlock or restart.
  platform::CallbackList<> PageShown;

  void UpdateCurrentGame();
  void OnNextClick();
  void OnPreviousClick();
  void OnGamePurchased();
  void OnGameOver();
  void MinimizeCurrentGame(bool value);
  void MaximizeCurrentGame();
  void ResetTriggers();
  // A new game of the mode shown: its stored board is dropped, its top score kept.
  void RestartCurrentGame();

  bool IsOwned() const;
  bool NavigationEnabled() const { return !gamePresets.empty(); }
  bool TimeStopped() const { return stoppedTime; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void MakeCurrentGame();
  bool HasPresets();
  int StartPage() const;
  void SetTimeRunning(bool running);
  void Fire(const char* trigger);

  bool stoppedTime = false;
};

}  // namespace tumblor
