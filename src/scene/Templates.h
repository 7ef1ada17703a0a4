#pragma once
// The object templates of the game scene: the numbered brick, the column strip, the coin
// effect "CoinVFX", the main mode's play area "Tumblor_Tap", the theme chooser's tile, and the
// board and brick of a replay.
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
  static constexpr const char* kReplayArea = "ReplayArea";
  static constexpr const char* kReplayBrick = "ReplayBrick";

  static void Register(platform::Context& ctx);
};

}  // namespace tumblor
