#pragma once
// The game's short celebrations, drawn over the play without taking a tap: a new best (the
// BEST counter pops and a NEW BEST banner shows under it) and a purchase (a glow and sparks
// over the item just bought: a theme's tile, a start number, a game mode's board).
#include "platform/GameObject.h"
#include "scene/UiFactory.h"
#include "ui/Flourish.h"

namespace tumblor {

class MonetizeButton;
class StartFormScreen;
class ThemePanel;

class CelebrationScreens {
 public:
  explicit CelebrationScreens(UiFactory& ui) : ui_(ui) {}

  // `topBar` holds the SCORE and BEST counters.
  void NewBest(platform::GameObject& root, platform::GameObject& topBar);
  // One flourish for the main scene's purchases; it plays over whatever was bought.
  void Purchase(platform::GameObject& root, ThemePanel& themes, StartFormScreen& startForm);
  // The selector's: over the board of the mode `unlock` has just bought.
  void ModePurchase(platform::GameObject& root, MonetizeButton& unlock, platform::GameObject& board);

 private:
  Flourish& PurchaseFlourish(platform::GameObject& root);

  UiFactory& ui_;
};

}  // namespace tumblor
