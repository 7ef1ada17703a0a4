#include "themes/ThemesCollection.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Context.h"

namespace tumblor {

ThemesCollection ThemesCollection::Load(const platform::Context& context, std::string_view resourceName) {
  auto path = context.AssetPath(std::string(resourceName) + ".json");
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  return nlohmann::json::parse(file).get<ThemesCollection>();
}

void from_json(const nlohmann::json& json, ThemesCollection& collection) {
  collection.themes = json.at("themes").get<std::vector<ThemePreset>>();
}

}  // namespace tumblor
