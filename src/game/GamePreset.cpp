/*
 * Turns the JSON list of game modes into checked presets and copies one preset's settings onto a
 * controller. Load parses the asset, and converting its "presets" array runs from_json once per
 * entry. A failed check throws, and Load catches it, so one bad entry costs the whole list and
 * leaves only an error text.
 */
#include "game/GamePreset.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/GameController.h"
#include "platform/Context.h"

namespace tumblor {

namespace {
void Require(bool condition, const std::string& name, const char* what) {
  if (!condition) throw std::invalid_argument("preset " + name + ": " + what);
}
}  // namespace

void from_json(const nlohmann::json& json, GamePreset& preset) {
  preset.name = json.at("name").get<std::string>();
  // Checked before the other fields because their messages name the preset.
  Require(!preset.name.empty(), "(unnamed)", "empty name");
  preset.price = json.at("price").get<Price>();
  preset.gameTemplate = json.value("template", std::string(GamePreset::kDefaultTemplate));
  auto size = json.at("boardSize").get<std::vector<int>>();
  // Must come before the range check, which reads both elements.
  Require(size.size() == 2, preset.name, "boardSize takes [columns, rows]");
  preset.boardSize = {size[0], size[1]};
  Require(size[0] >= 2 && size[1] >= 2 && size[0] <= GamePreset::kLargestSide && size[1] <= GamePreset::kLargestSide,
          preset.name, "board sides must be 2 to 9");
  preset.groupSize = json.at("groupSize").get<int>();
  Require(preset.groupSize >= 2, preset.name, "groupSize must be at least 2");
  preset.nextBricksCount = json.at("nextBricksCount").get<int>();
  // A 5 by 5 board accepts 1 to 24.
  Require(preset.nextBricksCount >= 1 && preset.nextBricksCount < size[0] * size[1], preset.name,
          "nextBricksCount must be at least 1 and below the number of cells");
  preset.coinChance = json.at("coinChance").get<float>();
  Require(preset.coinChance >= 0 && preset.coinChance <= 1, preset.name, "coinChance must be 0 to 1");
}

GamePreset::List GamePreset::Load(const platform::Context& context, std::string_view resourceName) {
  auto path = context.AssetPath(std::string(resourceName) + ".json");
  List list;
  try {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    list.presets = nlohmann::json::parse(file).at("presets").get<std::vector<GamePreset>>();
    // The name also keys the unlock and the game id, so two modes sharing one could not be told
    // apart.
    std::set<std::string> names;
    for (const auto& preset : list.presets)
      if (!names.insert(preset.name).second) throw std::invalid_argument("preset " + preset.name + " twice");
  } catch (const std::exception& error) {
    // The duplicate check fails after the list has been filled, so the entries have to be taken
    // out again.
    list.presets.clear();
    list.error = std::string(resourceName) + ": " + error.what();
  }
  return list;
}

void GamePreset::ApplyTo(BaseGameController& controller) const {
  controller.bricksCount = boardSize;
  controller.SetCoinProbability(coinChance);
  // Other controllers get only the board size and coin chance.
  if (auto* pathMove = dynamic_cast<GameController*>(&controller)) {
    pathMove->bricksToMerge = groupSize;
    pathMove->nextBricksCount = nextBricksCount;
  }
}

}  // namespace tumblor
