#pragma once
// What teaches the player the rules in play: over the main mode's board, the ghost of the next
// brick while a column is held and the first game's hint; in the selector, the path-move
// mode's rules card with its "?" button.
#include "platform/GameObject.h"

namespace tumblor {

class GameController_Tumblor;
class GameSelector;
class ScreenFactory;
class TapInputController;
class UiFactory;

class TeachingScreens {
 public:
  // In the play area, after its board and column strips (drawn over them) and its controller
  // (which starts first).
  static void Board(UiFactory& ui, platform::GameObject& playArea, GameController_Tumblor& controller,
                    TapInputController& tap);
  // In the selector scene, over the top bar and the board, under the toast and the ad card.
  static void PathMoveRules(ScreenFactory& screens, UiFactory& ui, platform::GameObject& root, GameSelector& selector);
};

}  // namespace tumblor
