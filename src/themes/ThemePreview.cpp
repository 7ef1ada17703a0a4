/*
 * Each trigger, whether a theme change, an unlock, paid progress or activation, ends in
 * UpdateTheme, which repaints the whole tile from its own copy of the theme plus the controller's
 * and the progress record's present state. Nothing about ownership or selection is cached here, so
 * a repaint may run at any time and in any order.
 */
#include "themes/ThemePreview.h"

#include <cstdint>
#include <string>

#include "progress/UserProgress.h"
#include "themes/PaletteIndex.h"
#include "themes/ThemeController.h"

namespace tumblor {

ThemePreview::ThemePreview() { Click.Add([](ThemePreview&) {}); }

void ThemePreview::Awake() {
  if (button) button->onClick.Add(*this, [this] { OnClick(); });
  auto& themes = ThemeController::Instance();
  themes.ThemeChanged.Add(*this, [this](const ThemePreset& changed) { OnThemeUpdate(changed); });
  themes.ThemePurchased.Add(*this, [this](const ThemePreset& bought) { OnThemeUpdate(bought); });
  // A video paid towards the theme lowers the price left while the chooser is open.
  UserProgress::Of(Ctx()).ProgressUpdate.Add(*this, [this] {
    // A hidden tile can skip this because OnEnable repaints it.
    if (Owner().ActiveInHierarchy()) UpdateTheme();
  });
}

void ThemePreview::SetTheme(const ThemePreset& value) {
  theme = value;
  UpdateTheme();
}

void ThemePreview::UpdateTheme() {
  if (theme.name.empty()) return;
  auto& themes = ThemeController::Instance();
  // With 3 sprite colours, bricks[3] and later repeat the third; with none, the bricks keep their
  // colour.
  for (size_t i = 0; i < bricks.size(); ++i)
    if (auto* color = PaletteEntry(theme.spriteColors, static_cast<int>(i)); color && bricks[i])
      bricks[i]->color = *color;
  for (auto& image : background)
    if (image) image->color = theme.fieldColor;
  if (title) {
    title->color = theme.text;
    title->text = theme.name;
  }
  bool owned = themes.IsThemeOwned(theme);
  const std::int32_t left = theme.price.value - UserProgress::Of(Ctx()).GetItemPurchaseProgress(theme.name);
  if (price) {
    price->color = theme.text;
    price->text = owned ? std::string() : std::to_string(left);
  }
  if (coins) coins->Owner().SetActive(!owned && theme.price.type == PriceType::Coins);
  const bool paidWithAds = !owned && theme.price.type == PriceType::Ads;
  if (ads) {
    ads->color = theme.text;
    ads->Owner().SetActive(paidWithAds);
  }
  if (adsUnit) {
    adsUnit->color = theme.text;
    adsUnit->text = adsUnitOne;
    adsUnit->plural = adsUnitMany;
    // Clamped before the cast, since a negative remainder would turn into a huge unsigned count.
    adsUnit->count = static_cast<unsigned long>(std::max(left, 0));
    adsUnit->Owner().SetActive(paidWithAds);
  }
  // Matched by name, because the tile and the controller hold separate copies.
  bool current = themes.CurrentTheme().name == theme.name;
  for (auto& mark : checkMarks)
    if (mark) mark->SetActive(current);
}

}  // namespace tumblor
