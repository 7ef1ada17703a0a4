#pragma once
// How a theme draws the number on a brick: as text, or as a picture from one of two sets
// (each brick says which set it takes).
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "themes/SpritesCollection.h"

namespace tumblor {

enum class LabelType : std::int32_t { Text = 0, Sprite = 1 };

struct Label {
  LabelType labelType = LabelType::Text;
  // Either set may be absent; a brick then hides its picture label.
  std::shared_ptr<const SpritesCollection> linearCollection;
  std::shared_ptr<const SpritesCollection> parallelCollection;
};

// Authored as {"labelType": "Text" | "Sprite", "linearCollection": {...}, "parallelCollection": {...}};
// both collections are optional.
void from_json(const nlohmann::json& json, Label& label);

}  // namespace tumblor
