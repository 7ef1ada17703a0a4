#pragma once
// The game's own offers, shown in the ad slots where no ad network exists (the desktop and the
// browser): each theme and each game mode of the catalogue in turn, with a preview in its
// colours. What they say is the scene's; this is only what there is to offer.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Context;
}

namespace tumblor {

struct HouseAdOffer {
  enum class Kind { Theme, Mode };
  Kind kind = Kind::Theme;
  std::string name;
  std::vector<platform::Color> bricks;  // the preview's brick colours, the smallest number first
  platform::Color field;                // the preview board's colour
  int columns = 5, rows = 3;            // the preview board: a mode's own proportions
};

class HouseAds {
 public:
  // Every theme, then every mode, as the catalogue lists them; a mode is previewed in the
  // current theme's colours. Never empty: the built-in theme is there without a catalogue.
  static std::vector<HouseAdOffer> Offers(platform::Context& ctx);
  // The offer of the `shown`-th house ad of a run: one after another, round.
  static HouseAdOffer Pick(platform::Context& ctx, int shown);
};

}  // namespace tumblor
