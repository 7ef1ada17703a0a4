#pragma once
// One game mode on offer in the selector: its name (the mode's game id and the item id of its
// unlock), its price and how its board is set up.
//
// Authored in "<name>.json" of the game's data as
//   {"presets": [{"name": "Garden", "price": {"type": "Coins", "value": 0}, "template": "PathMove",
//                 "boardSize": [5, 5], "groupSize": 4, "nextBricksCount": 3, "coinChance": 0.05}]}
// "template" may be left out (the path-move play area).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Coords.h"
#include "themes/Price.h"

namespace platform {
class Context;
}

namespace tumblor {

class BaseGameController;

struct GamePreset {
  static constexpr std::string_view kResourceName = "GamePresets";
  static constexpr const char* kDefaultTemplate = "PathMove";
  static constexpr int kLargestSide = 9;

  std::string name;
  Price price;
  std::string gameTemplate = kDefaultTemplate;
  Coords boardSize{5, 5};
  int groupSize = 4;
  int nextBricksCount = 3;
  float coinChance = 0;

  // Sets the board and, on a path-move controller, group size and preview length.
  void ApplyTo(BaseGameController& controller) const;

  struct List {
    std::vector<GamePreset> presets;
    std::string error;  // empty when the list was read
  };
  // Never throws: a missing or malformed file gives no presets and says why.
  static List Load(const platform::Context& context, std::string_view resourceName = kResourceName);
};

void from_json(const nlohmann::json& json, GamePreset& preset);

}  // namespace tumblor
