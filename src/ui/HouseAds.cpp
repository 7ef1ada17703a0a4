/*
 * Builds the list of offers anew from the theme and mode catalogues at each call, and picks one
 * from it by a running count.
 */
#include "ui/HouseAds.h"

#include <algorithm>

#include "game/GamePreset.h"
#include "platform/Context.h"
#include "themes/ThemeController.h"
#include "themes/ThemesCollection.h"

namespace tumblor {

namespace {

// A preview needs only the first few bricks, the numbers a board starts with.
constexpr size_t kPreviewBricks = 6;

std::vector<platform::Color> PreviewBricks(const ThemePreset& theme) {
  // A theme with fewer than six colours gives what it has; the minimum keeps the range inside the
  // vector.
  const size_t count = std::min(kPreviewBricks, theme.spriteColors.size());
  return {theme.spriteColors.begin(), theme.spriteColors.begin() + static_cast<long>(count)};
}

HouseAdOffer ThemeOffer(const ThemePreset& theme) {
  return {HouseAdOffer::Kind::Theme, theme.name, PreviewBricks(theme), theme.fieldColor};
}

}  // namespace

std::vector<HouseAdOffer> HouseAds::Offers(platform::Context& ctx) {
  std::vector<HouseAdOffer> offers;
  const ThemeController& themes = ThemeController::Of(ctx);
  for (const ThemePreset& theme : themes.GetThemes()) offers.push_back(ThemeOffer(theme));
  const ThemePreset& current = themes.CurrentTheme();
  for (const GamePreset& mode : GamePreset::Load(ctx).presets) {
    // Starts as the current theme's offer for its colours; kind, name and board size then become
    // the mode's own.
    HouseAdOffer offer = ThemeOffer(current);
    offer.kind = HouseAdOffer::Kind::Mode;
    offer.name = mode.name;
    offer.columns = mode.boardSize.x;
    offer.rows = mode.boardSize.y;
    offers.push_back(std::move(offer));
  }
  // Pick takes a remainder by the list's size, so the list must not be empty.
  if (offers.empty()) offers.push_back(ThemeOffer(ThemesCollection::BuiltInTheme()));
  return offers;
}

HouseAdOffer HouseAds::Pick(platform::Context& ctx, int shown) {
  std::vector<HouseAdOffer> offers = Offers(ctx);
  // With 5 offers, a count of 7 gives index 2, the third offer.
  return offers[static_cast<size_t>(shown) % offers.size()];
}

}  // namespace tumblor
