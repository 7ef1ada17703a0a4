#pragma once
// The game's short celebrations, drawn over the play without taking a tap: a new best (the
// BEST counter pops and a NEW BEST banner shows under it) and a purchase (a glow and sparks
// over the item just bought: a theme's tile, a start number).
#include "platform/GameObject.h"
#include "scene/UiFactory.h"
#include "ui/Flourish.h"

namespace tumblor {

class StartFormScreen;
class ThemePanel;

class CelebrationScreens {
 public:
  explicit CelebrationScreens(UiFactory& ui) : ui_(ui) {}

  // `topBar` holds the SCORE and BEST counters.
  void NewBest(platform::GameObject& root, platform::GameObject& topBar);
  // One flourish for every purchase; it plays over whatever was bought.
  Flourish& Purchase(platform::GameObject& root, ThemePanel& themes, StartFormScreen& startForm);

 private:
  UiFactory& ui_;
};

}  // namespace tumblor
