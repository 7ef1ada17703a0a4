#pragma once
// The game's celebrations, drawn over the play without taking a tap. One piece serves them
// all: the cheer, a large banner in the upper middle of the window that says what happened
// for two seconds (a new best, a theme, start number or game mode bought, a quest's reward).
// A new best also pops the BEST counter; a purchase also glows and sparkles over what was
// bought (a theme's tile, a start number, a game mode's board).
#include "platform/GameObject.h"
#include "scene/UiFactory.h"
#include "ui/Cheer.h"
#include "ui/Flourish.h"

namespace tumblor {

class GameSelector;
class NewBestCelebration;
class QuestScreen;
class StartFormScreen;
class ThemePanel;

class CelebrationScreens {
 public:
  explicit CelebrationScreens(UiFactory& ui) : ui_(ui) {}

  // The scene's cheer, over everything built before it.
  Cheer& CheerBanner(platform::GameObject& root);
  // `topBar` holds the SCORE and BEST counters.
  NewBestCelebration& NewBest(platform::GameObject& topBar, Cheer& cheer);
  // The main scene's purchases; the glow plays over whatever was bought.
  void Purchase(platform::GameObject& root, ThemePanel& themes, StartFormScreen& startForm, Cheer& cheer);
  void QuestReward(QuestScreen& quests, Cheer& cheer);
  // The selector's: over the board of the mode its unlock button has just bought.
  void ModePurchase(platform::GameObject& root, GameSelector& selector, platform::GameObject& board, Cheer& cheer);

 private:
  Flourish& PurchaseFlourish(platform::GameObject& root);
  // Stars that fly off from an ellipse of radii `from` round the holder's centre, each by
  // `travel` scaled along its own direction.
  void Sparks(platform::GameObject& holder, platform::Vec2 from, platform::Vec2 travel);

  UiFactory& ui_;
};

}  // namespace tumblor
