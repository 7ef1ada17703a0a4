#include "themes/SetThemeColor.h"

#include <string>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "themes/PaletteIndex.h"
#include "themes/ThemeController.h"
#include "themes/ThemePreset.h"

namespace tumblor {

namespace {
// The theme colour `type` selects, or nullptr for a type outside the six or an empty array.
const platform::Color* Pick(const ThemePreset& theme, SetThemeColor::ColorType type, int index) {
  using Type = SetThemeColor::ColorType;
  switch (type) {
    case Type::Text: return &theme.text;
    case Type::Background: return &theme.background;
    case Type::Field: return &theme.fieldColor;
    case Type::Label: return PaletteEntry(theme.labelColors, index);
    case Type::Sprite: return PaletteEntry(theme.spriteColors, index);
    case Type::Empty: return &theme.emptyColor;
  }
  return nullptr;
}
}  // namespace

void SetThemeColor::UpdateColor(const ThemePreset& theme) {
  auto* graphic = GetComponent<platform::Graphic>();
  if (!graphic) return;
  const platform::Color* picked = Pick(theme, colorType, index);
  if (!picked) {
    // A scene fault; the graphic keeps the colour it has rather than taking a made-up one.
    Ctx().GetLog().Error("SetThemeColor : no colour of type " + std::to_string(static_cast<int>(colorType)) +
                         " in theme " + theme.name + " for " + Owner().Name());
    return;
  }
  platform::Color color = *picked;
  if (!setAlpha) color.a = graphic->color.a;
  graphic->color = color;
}

void SetThemeColor::Start() {
  auto& themes = ThemeController::Instance();
  UpdateColor(themes.CurrentTheme());
  // Bound to this component: the follower is dropped when it is destroyed.
  themes.ThemeChanged.Add(*this, [this](const ThemePreset& theme) { UpdateColor(theme); });
}

}  // namespace tumblor
