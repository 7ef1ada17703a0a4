#pragma once
// The automation driver's view of a run, as one JSON object: the board, the bricks outside it,
// the scores, the guards of the turn, what is on screen, the settings and the log; the theme
// and its chooser; in the selector scene, the mode shown and the selector's controls.
#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace tumblor {

class GameController;
class GameController_Tumblor;
class GameSelector;

class StateDump {
 public:
  static nlohmann::ordered_json Build(platform::Context& ctx);
  // Build as compact text; bytes that are not UTF-8 (stored strings may hold any) become
  // replacement characters.
  static std::string Text(platform::Context& ctx);
  // The live play area's controller, once it has started, if the main mode plays in it.
  static GameController_Tumblor* Controller(platform::Context& ctx);
  // The selector of the scene shown, and the path-move controller of its page, if any.
  static GameSelector* Selector(platform::Context& ctx);
  static GameController* PathMove(platform::Context& ctx);
};

}  // namespace tumblor
