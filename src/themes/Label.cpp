/*
 * Reads a Label from JSON: the type is required and must match a known name exactly, or an
 * exception is thrown, while either collection may be missing.
 */
#include "themes/Label.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tumblor {

namespace {

LabelType ParseLabelType(const std::string& name) {
  if (name == "Text") return LabelType::Text;
  if (name == "Sprite") return LabelType::Sprite;
  throw std::invalid_argument("unknown label type: " + name);
}

std::shared_ptr<const SpritesCollection> OptionalCollection(const nlohmann::json& json, std::string_view key) {
  auto found = json.find(key);
  // Only a missing key gives null; a key that is present, even with a JSON null, goes on to the
  // conversion.
  if (found == json.end()) return nullptr;
  return std::make_shared<const SpritesCollection>(found->get<SpritesCollection>());
}

}  // namespace

void from_json(const nlohmann::json& json, Label& label) {
  label.labelType = ParseLabelType(json.at("labelType").get<std::string>());
  label.linearCollection = OptionalCollection(json, "linearCollection");
  label.parallelCollection = OptionalCollection(json, "parallelCollection");
}

}  // namespace tumblor
