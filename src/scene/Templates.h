#pragma once
// The object templates of the game scene: the numbered brick, the column strip, the coin
// effect "CoinVFX", the main mode's play area "Tumblor_Tap" and the theme chooser's tile.
namespace platform {
class Context;
}

namespace tumblor {

class Templates {
 public:
  static constexpr const char* kBrick = "NumberedBrick";
  static constexpr const char* kColumnStrip = "ColumnStrip";
  static constexpr const char* kCoinEffect = "CoinVFX";
  static constexpr const char* kPlayArea = "Tumblor_Tap";
  static constexpr const char* kThemeTile = "ThemePreview";

  static void Register(platform::Context& ctx);
};

}  // namespace tumblor
