#pragma once
// Gives an interface graphic one colour of the current theme and follows every theme change.
#include "platform/Component.h"
#include "platform/Graphic.h"

namespace tumblor {

class ThemePreset;

class SetThemeColor : public platform::Component {
 public:
  enum class ColorType { Text = 0, Background = 1, Field = 2, Label = 3, Sprite = 4, Empty = 5 };

  ColorType colorType = ColorType::Text;
  int index = 0;
  bool setAlpha = true;

  void UpdateColor(const ThemePreset& theme);
  void Start() override;
};

}  // namespace tumblor
