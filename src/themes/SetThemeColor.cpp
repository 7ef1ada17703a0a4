#include "themes/SetThemeColor.h"

#include <algorithm>
#include <stdexcept>

#include "platform/GameObject.h"
#include "themes/ThemeController.h"
#include "themes/ThemePreset.h"

namespace tumblor {

namespace {
platform::Color Entry(const std::vector<platform::Color>& colors, int index) {
  if (colors.empty()) return {};
  return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1))];
}

platform::Color Pick(const ThemePreset& theme, SetThemeColor::ColorType type, int index) {
  using Type = SetThemeColor::ColorType;
  switch (type) {
    case Type::Text: return theme.text;
    case Type::Background: return theme.background;
    case Type::Field: return theme.fieldColor;
    case Type::Label: return Entry(theme.labelColors, index);
    case Type::Sprite: return Entry(theme.spriteColors, index);
    case Type::Empty: return theme.emptyColor;
  }
  throw std::out_of_range("SetThemeColor : colour type out of range");
}
}  // namespace

void SetThemeColor::UpdateColor(const ThemePreset& theme) {
  auto* graphic = GetComponent<platform::Graphic>();
  if (!graphic) return;
  platform::Color color = Pick(theme, colorType, index);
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
