#include "themes/ThemePanel.h"

#include <algorithm>

#include "platform/Context.h"
#include "themes/PriceLabel.h"
#include "themes/ThemeController.h"
#include "themes/ThemePreview.h"

namespace tumblor {

namespace {
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ThemePanel::SetUp() {
  Panel::SetUp();
  CreateTiles();
  if (monetizeButton) monetizeButton->PurchaseComplete.Add(*this, [this] { OnPurchaseComplete(); });
  StartFromOwnedTheme();
  UpdateButtons();
}

void ThemePanel::CreateTiles() {
  if (!themePreviewParent) return;
  for (const ThemePreset& theme : ThemeController::Instance().GetThemes()) {
    auto* tile = Ctx().Instantiate<ThemePreview>(tileTemplate, themePreviewParent.Get());
    if (!tile) return;
    tile->Owner().SetName(theme.name);  // scripts and tests pick tiles by theme
    tile->SetTheme(theme);
    tile->Click.Add(*this, [this](ThemePreview& clicked) { OnThemeClick(clicked); });
  }
}

void ThemePanel::StartFromOwnedTheme() {
  auto& themes = ThemeController::Instance();
  if (themes.IsThemeOwned(themes.CurrentTheme())) return;
  auto all = themes.GetThemes();
  auto owned = std::find_if(all.begin(), all.end(), [&](const ThemePreset& t) { return themes.IsThemeOwned(t); });
  if (owned != all.end()) themes.SetCurrentTheme(*owned);
}

void ThemePanel::UpdateButtons() {
  auto& themes = ThemeController::Instance();
  const ThemePreset theme = themes.CurrentTheme();
  SetShown(playButton, false);
  if (monetizeButton) monetizeButton->Owner().SetActive(false);
  if (!themes.IsThemeOwned(theme)) {
    // Shown before the price is set: a price already covered by stored progress completes
    // the purchase inside SetPrice, and that must be able to end with the play button.
    if (monetizeButton) {
      monetizeButton->Owner().SetActive(true);
      if (monetizeButton->priceLabel) monetizeButton->priceLabel->SetPrice(theme.name, theme.price);
      monetizeButton->SetPrice(theme.name, theme.price);
    }
    return;
  }
  lastAvailableTheme = theme;
  SetShown(playButton, true);
}

void ThemePanel::Show() {
  UpdateButtons();
  Panel::Show();
}

void ThemePanel::Hide() {
  auto& themes = ThemeController::Instance();
  themes.SetCurrentTheme(lastAvailableTheme);
  themes.SaveCurrentTheme();
  Panel::Hide();
}

void ThemePanel::OnThemeClick(ThemePreview& tile) {
  ThemeController::Instance().SetCurrentTheme(tile.Theme());
  UpdateButtons();
}

void ThemePanel::OnPurchaseComplete() {
  auto& themes = ThemeController::Instance();
  const ThemePreset theme = themes.CurrentTheme();
  themes.OnThemePurchased(theme);
  lastAvailableTheme = theme;
  UpdateButtons();
}

void ThemePanel::OnDestroy() {
  // Leaving the scene mid-preview must not keep the locked theme on for the next one.
  auto& themes = ThemeController::Instance();
  if (!lastAvailableTheme.name.empty() && themes.CurrentTheme().name != lastAvailableTheme.name)
    themes.SetCurrentTheme(lastAvailableTheme);
}

}  // namespace tumblor
