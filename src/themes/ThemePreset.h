#pragma once
// One colour theme: everything that dresses the board, indexed per brick by colour index.
// Its name is its id, also the item id under which the player's unlock is stored.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/Sprite.h"
#include "themes/Label.h"
#include "themes/Price.h"

namespace tumblor {

class ThemePreset {
 public:
  std::string name;
  Price price;
  Label label;
  std::vector<platform::Color> labelColors;
  std::vector<platform::Color> spriteColors;  // also bounds the brick body index
  // Brick bodies; each sprite carries its own fill, since a brick never tints its body.
  std::vector<platform::SpritePtr> spriteTexture;
  // When not empty, bricks without a text label cycle through this many bodies.
  std::vector<platform::Color> spriteNoLabelColors;
  platform::Color emptyColor;
  platform::Color fieldColor;
  platform::Color text;
  platform::Color background;
};

// Authored as an object with a member per field; "spriteNoLabelColors" may be left out.
void from_json(const nlohmann::json& json, ThemePreset& theme);

}  // namespace tumblor
